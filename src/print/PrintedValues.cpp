/*
 * Turns record values into the strings the form prints: dates, counts, hours, medical class and
 * the applicant's name. A blank string stands for "not given". medicalClassOf reverses
 * medicalClass by matching its words.
 */
#include "print/PrintedValues.h"

#include "record/cls8710.h"
#include "util/Clock.h"
#include "util/TextUtil.h"

namespace velarin::PrintedValues {

namespace {

QString dateForm(const QDate& d) { return d.toString(QStringLiteral("MM-dd-yyyy")); }

} // namespace

QString date(const QDate& d)
{
    // EmptyDate prints blank just as an invalid date does.
    if (!d.isValid() || d == EmptyDate)
        return {};
    return dateForm(d);
}

QString today() { return dateForm(Clock::instance().today()); }

QString wholeNumber(int value) { return value < 1 ? QString() : QString::number(value); }

QString hours(double value, const QLocale& locale)
{
    QLocale form = locale;
    form.setNumberOptions(QLocale::OmitGroupSeparator);
    // Assigning 0.0 turns a negative zero into a positive one, because -0.0 == 0.0 is true.
    if (value == 0.0)
        value = 0.0; // no "-0"
    // 'G' with precision 15 drops trailing zeros, so 12.50 gives "12.5".
    return form.toString(value, 'G', 15);
}

QString medicalClass(int medicalClass)
{
    switch (medicalClass) {
    case 1:
        return QStringLiteral("FIRST");
    case 2:
        return QStringLiteral("SECOND");
    case 3:
        return QStringLiteral("THIRD");
    default:
        return {};
    }
}

int medicalClassOf(const QString& word)
{
    // Only the three printed words match after trimming and upper-casing, so " third " gives 3 but
    // "3" gives 0.
    const QString upper = TrimBlanks(word).toUpper();
    for (int c = 1; c <= 3; ++c)
        if (upper == medicalClass(c))
            return c;
    return 0;
}

QString applicantName(const QString& last, const QString& first, const QString& middle)
{
    // With no middle name the trailing blank is kept: ("Doe", "Ann", "") gives "Doe, Ann ".
    return TrimBlanks(TrimBlanks(last) + QStringLiteral(", ") + TrimBlanks(first)) + QLatin1Char(' ') +
           TrimBlanks(middle);
}

} // namespace velarin::PrintedValues
