#pragma once

#include <QDate>
#include <QString>

// The text of the editor's date boxes, read and typed without widgets.
namespace velarin::DateBoxText {

// The box's format, as QDate::toString/fromString spell it.
inline QString format() { return QStringLiteral("MM/dd/yyyy"); }

// The date a text stands for, written the ways people write dates: month,
// day and year separated by "/" or "-", the month and the day with one or
// two digits and the year with four ("3/15/1990", "12-1-2001",
// "03/15/1990"), or the eight digits alone ("03151990"). ASCII digits only,
// nothing before or after. Anything else, a partial date, or one that is
// not on the calendar ("02/30/2001", "13/01/2000"), gives an invalid date.
QDate toDate(const QString& text);

// A separator ("/" or "-") typed into a box that shows `shown` (its mask
// "__/__/____" with "_" where nothing is typed yet), the cursor at `cursor`.
// A month or a day of one digit just typed gets its leading zero ("3_/"
// becomes "03/"), also when typed over a digit the box held ("32/" becomes
// "03/"): a separator right after a part's first digit ends that part.
// After a complete month or day the cursor moves past the box's own
// separator; anywhere else the separator does nothing.
struct SeparatorStep
{
    int from = -1;  // where the padded part starts; -1: the text stays as it is
    QString digits; // its two digits
    int cursor = 0; // where the cursor goes
};
SeparatorStep typeSeparator(const QString& shown, int cursor);

} // namespace velarin::DateBoxText
