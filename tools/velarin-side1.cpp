// velarin-side1 [--signature-date] RECORD.json OUT.pdf
// Writes side 1 of FAA Form 8710-1 for one application record given as JSON
// (keys are the record's member names; see print/RecordJson.h). Exit status:
// 0 written, 1 the document could not be written, 2 bad arguments or a
// record that cannot be read.
#include "print/MakePDF.h"
#include "print/PrintError.h"
#include "record/RecordJson.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace velarin;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: velarin-side1 [--signature-date] RECORD.json OUT.pdf\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // A command-line tool: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    FillOptions options;
    if (!args.isEmpty() && args.first() == QLatin1String("--signature-date")) {
        options.signatureDate = true;
        args.removeFirst();
    }
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")))
        return usage();

    QFile in(args[0]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velarin-side1: cannot read %s: %s\n", qPrintable(args[0]), qPrintable(in.errorString()));
        return 2;
    }
    cls8710 record;
    try {
        record = RecordJson::read(in.readAll());
    } catch (const RecordJsonError& e) {
        std::fprintf(stderr, "velarin-side1: %s: %s\n", qPrintable(args[0]), qPrintable(e.message()));
        return 2;
    }
    try {
        MakePDF(record, args[1], options);
    } catch (const PrintError& e) {
        std::fprintf(stderr, "velarin-side1: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
