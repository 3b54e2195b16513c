#include "util/DateBoxText.h"

#include <QStringList>

#include <algorithm>

namespace velarin::DateBoxText {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of `part` when it is one to `most` ASCII digits (at least
// `least`), else -1.
int number(QStringView part, qsizetype least, qsizetype most)
{
    if (part.size() < least || part.size() > most)
        return -1;
    int n = 0;
    for (QChar c : part) {
        if (!isDigit(c))
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QDate fromParts(int month, int day, int year)
{
    if (month < 0 || day < 0 || year <= 0 || !QDate::isValid(year, month, day))
        return {};
    return QDate(year, month, day);
}

} // namespace

QDate toDate(const QString& text)
{
    if (text.size() == 8 && std::all_of(text.begin(), text.end(), isDigit))
        return fromParts(number(QStringView(text).mid(0, 2), 2, 2), number(QStringView(text).mid(2, 2), 2, 2),
                         number(QStringView(text).mid(4, 4), 4, 4));
    // Month, day and year with one kind of separator between them.
    for (QChar separator : {u'/', u'-'}) {
        const QList<QStringView> parts = QStringView(text).split(separator);
        if (parts.size() == 3)
            return fromParts(number(parts[0], 1, 2), number(parts[1], 1, 2), number(parts[2], 4, 4));
    }
    return {};
}

SeparatorStep typeSeparator(const QString& shown, int cursor)
{
    const QChar blank = u'_';
    // The month starts at 0, the day at 3; each is two places long and
    // followed by the box's own separator.
    for (int start : {0, 3}) {
        if (shown.size() < start + 3)
            break;
        const QChar first = shown[start], second = shown[start + 1];
        // One digit typed: the part is that digit, whatever followed it.
        if (cursor == start + 1 && isDigit(first) && (second == blank || isDigit(second)))
            return {start, QStringLiteral("0") + first, start + 3};
        if (cursor == start + 2 && isDigit(first) && isDigit(second))
            return {-1, QString(), start + 3};
    }
    return {-1, QString(), cursor};
}

} // namespace velarin::DateBoxText
