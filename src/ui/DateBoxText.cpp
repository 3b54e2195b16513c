#include "ui/DateBoxText.h"

namespace velarin::DateBoxText {

QDate toDate(const QString& text)
{
    // The mask 99/99/9999: a digit required at every position but the two
    // separators. A box's text leaves out the positions not typed, so a
    // complete entry is exactly ten characters.
    if (text.size() != 10)
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool ok = (i == 2 || i == 5) ? c == u'/' : (c >= u'0' && c <= u'9');
        if (!ok)
            return {};
    }
    return QDate::fromString(text, format());
}

} // namespace velarin::DateBoxText
