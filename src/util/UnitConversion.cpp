#include "util/UnitConversion.h"

#include "util/NumberText.h"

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
    const double v = LeadingNumber(text, Blanks::Leading);
    return std::isinf(v) ? 0.0 : v;
}

long long feetAndInches(double feet, double inches) { return toWhole(feet * InchesPerFoot + inches); }

long long centimetresToInches(double centimetres)
{
    const long long v = toWhole(std::floor(centimetres * InchesPerCentimetre));
    return v < 0 ? (v == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -v) : v;
}

long long kilogramsToPounds(double kilograms) { return toWhole(std::floor(kilograms * PoundsPerKilogram)); }

} // namespace velarin::UnitConversion
