#pragma once

#include <QString>

namespace velarin {

// The arithmetic of the unit converter dialog.
namespace UnitConversion {

inline constexpr double InchesPerCentimetre = 0.3937;
inline constexpr double PoundsPerKilogram = 2.2046;
inline constexpr int InchesPerFoot = 12;
// The form's height and weight boxes hold this many characters.
inline constexpr int FormBoxLength = 3;

// Does a result, as written, fit the form's box whole?
inline bool fitsForm(const QString& result) { return result.size() <= FormBoxLength; }

// The number at the start of `text` (LeadingNumber): leading blanks, tabs
// and line feeds are skipped, the period is the decimal separator whatever
// the locale, reading stops at the first character that cannot continue the
// number; 0 when the text does not start with a number, and 0 for a number
// too large for a double.
double leadingNumber(const QString& text);

// Whole inches of feet and inches.
long long feetAndInches(double feet, double inches);
// |floor(cm × 0.3937)|.
long long centimetresToInches(double centimetres);
// floor(kg × 2.2046), negative for a negative weight.
long long kilogramsToPounds(double kilograms);

} // namespace UnitConversion

} // namespace velarin
