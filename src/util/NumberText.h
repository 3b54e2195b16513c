#pragma once

#include <QString>

namespace velarin {

// Where the blanks of a number's text (blanks, tabs, carriage returns and
// line feeds) may stand.
enum class Blanks {
    Anywhere, // ignored wherever they stand: "1 200" reads as 1200
    Leading,  // skipped before the number; one after its start ends it
};

// The number a text starts with: after the blanks that `blanks` lets pass,
// the longest leading decimal number (optional sign, ASCII digits, optional
// "." with digits, optional exponent with digits), "." being the decimal
// point whatever the locale. A text that does not start with such a number
// gives 0. A number too large for a double gives +/-infinity.
double LeadingNumber(const QString& text, Blanks blanks);

// Reads a number out of a text the lenient way of the editor's boxes:
// LeadingNumber with blanks ignored anywhere.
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
