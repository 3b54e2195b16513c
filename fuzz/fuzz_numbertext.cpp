// The lenient number reading (LenientNumber, WholeNumber16, FiniteNumber)
// on arbitrary text (the input as UTF-8), and the forms numbers are written
// in (ShortestDecimal for the boxes, PrintedValues::hours and wholeNumber for
// the printed page), read back.
#include "print/PrintedValues.h"
#include "util/NumberText.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace velarin;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double v = LenientNumber(text);
    check(!std::isnan(v));

    // Blanks, tabs and line breaks anywhere are ignored; a character that
    // cannot continue a number ends it.
    const qsizetype mid = text.size() / 2;
    check(same(LenientNumber(QString(text).insert(mid, QStringLiteral(" \t\r\n"))), v));
    check(same(LenientNumber(text + QStringLiteral("x1")), v));

    // The finite reading: the same number, infinity replaced by the largest
    // finite value of its sign.
    const double finite = FiniteNumber(text);
    check(std::isfinite(finite));
    if (std::isfinite(v))
        check(same(finite, v));
    else
        check(finite == (v > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest()));

    // The whole number: the nearest (halves to the even one) within range,
    // the nearest end of the range beyond it.
    const qint16 whole = WholeNumber16(text);
    if (v >= 32767)
        check(whole == 32767);
    else if (v <= -32768)
        check(whole == -32768);
    else {
        const double diff = std::fabs(double(whole) - v);
        check(diff < 0.5 || (diff == 0.5 && whole % 2 == 0));
    }

    // ShortestDecimal reads back as exactly the number it was made of, with
    // no exponent (the boxes show it).
    const QString shortest = ShortestDecimal(finite);
    check(!shortest.contains(u'e') && !shortest.contains(u'E'));
    check(LenientNumber(shortest) == finite);

    // The printed forms: hours in 15 significant digits, no "-0", no
    // grouping; whole numbers blank below 1.
    const QString hours = PrintedValues::hours(finite, QLocale::c());
    check(hours != QStringLiteral("-0") && !hours.contains(u','));
    // Read back it is the number to 15 digits (a subnormal to what its few
    // digits hold; next to the largest double the 15 digits round up beyond
    // it).
    const double back = LenientNumber(hours);
    if (std::isinf(back))
        check(std::fabs(finite) > 1.79769313486231e308 && (back > 0) == (finite > 0));
    else
        check(std::fabs(back - finite) <= std::fabs(finite) * 1e-14 + 1e-320);
    const QString printedWhole = PrintedValues::wholeNumber(whole);
    check(whole < 1 ? printedWhole.isEmpty() : printedWhole.toInt() == whole);
    return 0;
}
