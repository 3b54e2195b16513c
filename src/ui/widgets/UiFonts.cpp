#include "ui/widgets/UiFonts.h"

#include <QFontDatabase>

namespace velarin::UiFonts {

namespace {

QFont make(const QString& family, double pointSize, bool bold, bool italic)
{
    ensureLoaded();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

void ensureLoaded()
{
    static const bool loaded = [] {
        for (const char* file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)loaded;
}

QFont verdana(double pointSize, bool bold) { return make(QStringLiteral("DejaVu Sans"), pointSize, bold, false); }

QFont plainSans(double pointSize, bool bold) { return make(QStringLiteral("Liberation Sans"), pointSize, bold, false); }

QFont arial(double pointSize, bool bold, bool italic)
{
    return make(QStringLiteral("Liberation Sans"), pointSize, bold, italic);
}

} // namespace velarin::UiFonts
