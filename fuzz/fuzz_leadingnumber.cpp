// UnitConversion::leadingNumber on arbitrary text (the input as UTF-8), and
// the conversions the converter applies to what it reads.
#include "util/UnitConversion.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace velarin::UnitConversion;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double v = leadingNumber(text);
    if (std::isnan(v))
        std::abort();
    // Leading blanks do not matter, and a character that cannot continue a
    // number does not change what was read before it.
    if (!same(leadingNumber(QStringLiteral(" \t") + text), v))
        std::abort();
    if (!same(leadingNumber(text + QStringLiteral("x")), v))
        std::abort();
    // The conversions never fail on what was read.
    (void)feetAndInches(v, v);
    if (centimetresToInches(v) < 0)
        std::abort();
    (void)kilogramsToPounds(v);
    return 0;
}
