#pragma once

#include <QString>

namespace velarin {

// Reads a number out of a text the lenient way: blanks, tabs, carriage
// returns and line feeds anywhere are ignored, then the longest leading
// decimal number (optional sign, digits, optional "." with digits, optional
// exponent) is taken. A text without such a number gives 0. A number too
// large for a double gives +/-infinity.
double LenientNumber(const QString& text);

// The lenient reading rounded to a whole number with halves going to the
// even neighbour, limited to -32768 .. 32767 (a reading beyond that range,
// infinity included, becomes the nearest end of it).
qint16 WholeNumber16(const QString& text);

// The lenient reading limited to the finite doubles: an infinite reading
// becomes the largest finite value of its sign.
double FiniteNumber(const QString& text);

// `value` in its shortest decimal form with "." as the decimal point and no
// exponent; zero gives "0".
QString ShortestDecimal(double value);

// Is `text` a plain decimal number (ASCII digits with at most one ".", or
// empty) whose value shows again in its shortest form (ShortestDecimal) in at
// most `length` characters? Such a text reloads as the same number.
bool HoursTextFits(const QString& text, int length);

} // namespace velarin
