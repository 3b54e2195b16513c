#include "util/UnitConversion.h"

#include <cmath>
#include <limits>

namespace velarin::UnitConversion {

namespace {

long long toWhole(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double lo = double(std::numeric_limits<long long>::min());
    constexpr double hi = double(std::numeric_limits<long long>::max());
    if (v <= lo)
        return std::numeric_limits<long long>::min();
    if (v >= hi)
        return std::numeric_limits<long long>::max();
    return (long long)v;
}

} // namespace

double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent continues the number only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            while (j < n && text[j].isDigit() && text[j].unicode() < 128)
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok); // QString::toDouble uses the C locale
    if (!ok || std::isnan(v))
        return 0.0;
    return v;
}

long long feetAndInches(double feet, double inches) { return toWhole(feet * InchesPerFoot + inches); }

long long centimetresToInches(double centimetres)
{
    const long long v = toWhole(std::floor(centimetres * InchesPerCentimetre));
    return v < 0 ? (v == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -v) : v;
}

long long kilogramsToPounds(double kilograms) { return toWhole(std::floor(kilograms * PoundsPerKilogram)); }

} // namespace velarin::UnitConversion
