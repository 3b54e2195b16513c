#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace velarin {

// How a record's values are written on the printed form.
namespace PrintedValues {

// "mm-dd-yyyy"; blank for no date (an invalid date).
QString date(const QDate& d);

// Today's date (Clock) as printed beside the signature: "mm-dd-yyyy".
QString today();

// Plain decimal digits; blank below 1 (zero means "not given").
QString wholeNumber(int value);

// The general number form of `locale` (the user's number settings): its
// decimal separator, no grouping, no trailing zeros, up to 15 significant
// digits (40 → "40", 12.5 → "12.5", -3 → "-3"). Zero gives "0".
QString hours(double value, const QLocale& locale = QLocale::system());

// Class of a medical certificate as printed: 1 "FIRST", 2 "SECOND",
// 3 "THIRD", anything else blank.
QString medicalClass(int medicalClass);

// The class that a word of medicalClass names, in any letter case and with
// blanks around it: "Second" gives 2. Anything else gives 0.
int medicalClassOf(const QString& word);

// Item A: last name, a comma, a blank, the first name, a blank and the
// middle name, each part without leading and trailing blanks; the comma and
// the blank before the middle name are always there.
QString applicantName(const QString& last, const QString& first, const QString& middle);

} // namespace PrintedValues

} // namespace velarin
