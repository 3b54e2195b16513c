#pragma once

#include <QDate>
#include <QString>

namespace velarin::DateBoxText {

// The box's format, as QDate::toString/fromString spell it.
inline QString format() { return QStringLiteral("MM/dd/yyyy"); }

// The date a date box's text stands for: the text must be exactly
// "mm/dd/yyyy" with ASCII digits (every position of the box's mask typed)
// and name a real calendar date; anything else gives an invalid date.
QDate toDate(const QString& text);

} // namespace velarin::DateBoxText
