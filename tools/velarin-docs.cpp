// velarin-docs DIST_DIR
// Writes the two documents shipped beside the program into DIST_DIR: side 2
// of the form ("8710-1-FormPage2.pdf") and the guide to filling it out
// ("8710-1-Instructions.pdf"). Run at build time by scripts/layout-dist.
// Exit status: 0 written, 1 a document could not be written, 2 bad arguments.
#include "print/InstructionsDocument.h"
#include "print/PrintError.h"
#include "print/Side2Document.h"
#include "util/TextUtil.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace velarin;

int main(int argc, char* argv[])
{
    // A build tool: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: velarin-docs DIST_DIR\n");
        return 2;
    }
    const QString dir = args[0];
    if (!QDir(dir).exists()) {
        std::fprintf(stderr, "velarin-docs: %s is not a folder\n", qPrintable(dir));
        return 2;
    }
    try {
        Side2Document::write(JoinPath(dir, Side2Document::fileName()));
        InstructionsDocument::write(JoinPath(dir, InstructionsDocument::fileName()));
    } catch (const PrintError& e) {
        std::fprintf(stderr, "velarin-docs: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
