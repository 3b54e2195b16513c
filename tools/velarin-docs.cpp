// velarin-docs DIST_DIR
// Writes the two documents shipped beside the program into DIST_DIR: side 2
// of the form ("8710-1-FormPage2.pdf") and the guide to filling it out
// ("8710-1-Instructions.pdf"). Run at build time by scripts/layout-dist.
// With SOURCE_DATE_EPOCH set (the package's build), the documents are dated
// by it instead of by the clock and laid out in the same order in every run,
// so that two builds of the same sources give the same bytes.
// Exit status: 0 written, 1 a document could not be written, 2 bad arguments.
#include "print/InstructionsDocument.h"
#include "print/PrintError.h"
#include "print/Side2Document.h"
#include "util/TextUtil.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QSaveFile>
#include <QTimeZone>

#include <cstdio>

using namespace velarin;

namespace {

// The date SOURCE_DATE_EPOCH names, or an invalid one.
QDateTime sourceDate()
{
    bool ok = false;
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()) : QDateTime();
}

// Puts `date` in place of the writer's creation date of the PDF at `path`.
// The writer wrote it in UTC ("D:yyyyMMddhhmmssZ", the tool runs in UTC), so
// the new date has the same length and every offset in the file stays right.
bool stampCreationDate(const QString& path, const QDateTime& date)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    in.close();
    const QByteArray stamp = date.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + "Z)";
    // Newer Qt (6.8) also writes the time of writing as the modification
    // date: it gets the same date.
    for (const QByteArray& key : {QByteArray("/CreationDate (D:"), QByteArray("/ModDate (D:")}) {
        const qsizetype at = bytes.indexOf(key);
        if (at < 0) {
            if (key.startsWith("/Mod"))
                continue;
            return false;
        }
        if (bytes.mid(at + key.size() + 14, 2) != "Z)")
            return false;
        bytes.replace(at + key.size(), stamp.size(), stamp);
    }
    // Newer Qt (6.8) writes the time of writing into the XMP metadata too
    // ("yyyy-MM-ddThh:mm:ss" and the zone, "+00:00" or "Z" in UTC): the same
    // date, keeping the zone's characters so the length stays.
    const QByteArray xmpStamp = date.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
    for (const QByteArray& key :
         {QByteArray("xmp:CreateDate=\""), QByteArray("xmp:ModifyDate=\""), QByteArray("xmp:MetadataDate=\"")}) {
        const qsizetype at = bytes.indexOf(key);
        if (at < 0)
            continue;
        const qsizetype from = at + key.size();
        const qsizetype end = bytes.indexOf('"', from);
        if (end < from + xmpStamp.size())
            return false;
        const QByteArray zone = bytes.mid(from + xmpStamp.size(), end - from - xmpStamp.size());
        if (zone != "Z" && zone != "+00:00")
            return false;
        bytes.replace(from, xmpStamp.size(), xmpStamp);
    }
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    // A build tool: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QDateTime dated = sourceDate();
    if (dated.isValid()) {
        qputenv("TZ", "UTC");
        // The order of the fonts' glyphs in the file follows Qt's hash
        // tables, which are seeded anew in each process otherwise.
        QHashSeed::setDeterministicGlobalSeed();
    }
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
        const QStringList written = {JoinPath(dir, Side2Document::fileName()),
                                     JoinPath(dir, InstructionsDocument::fileName())};
        Side2Document::write(written[0]);
        InstructionsDocument::write(written[1]);
        for (const QString& file : written) {
            if (dated.isValid() && !stampCreationDate(file, dated)) {
                std::fprintf(stderr, "velarin-docs: %s: the creation date cannot be set\n", qPrintable(file));
                return 1;
            }
        }
    } catch (const PrintError& e) {
        std::fprintf(stderr, "velarin-docs: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
