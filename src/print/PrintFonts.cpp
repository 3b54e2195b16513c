/*
 * Registers the bundled Liberation faces with Qt's font database and maps template face names onto
 * them to build the fonts used for printed text. ensureLoaded must run under a QGuiApplication
 * before any font is resolved. Registration happens at most once per process. The first failure is
 * kept in g_failure, so every later call throws the same message again.
 */
#include "print/PrintFonts.h"

#include "print/PrintError.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <mutex>

namespace velarin::PrintFonts {

namespace {

const char* const kFontFiles[] = {
    ":/fonts/LiberationSans-Regular.ttf",
    ":/fonts/LiberationSans-Bold.ttf",
    ":/fonts/LiberationSansNarrow-Regular.ttf",
    ":/fonts/LiberationSansNarrow-Bold.ttf",
};

// call_once runs load at most once, even when several threads print, so a failed registration is
// never retried.
std::once_flag g_once;
QString g_failure;

void load()
{
    for (const char* file : kFontFiles) {
        // addApplicationFont returns a negative id when a resource is missing or unreadable.
        // Loading stops at the first such file.
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
            g_failure = QStringLiteral("The font %1 could not be loaded.").arg(QString::fromLatin1(file));
            return;
        }
    }
}

} // namespace

void ensureLoaded()
{
    // The font database needs a GUI application, so a bare QCoreApplication, or no application at
    // all, is rejected before anything is registered.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw PrintError(QStringLiteral("Printing needs the program's graphical application object."));
    std::call_once(g_once, load);
    if (!g_failure.isEmpty())
        throw PrintError(g_failure);
}

QString family(const QString& face)
{
    // These are whole-name matches ignoring case, so "ARIAL" maps but "Arial Bold" is returned
    // unchanged.
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (face.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans Narrow");
    return face;
}

QFont font(const QString& face, double pointSize, bool bold)
{
    QFont f(family(face));
    f.setPointSizeF(pointSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::PreferOutline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace velarin::PrintFonts
