#include "util/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace velarin {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

double LeadingNumber(const QString& text, Blanks blanks)
{
    // Only ASCII matters for the number; anything else ends it, as does a
    // blank that may not stand where it stands.
    std::string s;
    s.reserve(size_t(text.size()));
    bool leading = true;
    for (QChar c : text) {
        if ((c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') && (leading || blanks == Blanks::Anywhere))
            continue;
        leading = false;
        s.push_back(c.unicode() < 128 ? char(c.unicode()) : '\x01');
    }

    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const size_t intStart = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    bool haveDigits = i > intStart;
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        while (j < s.size() && isDigit(s[j]))
            ++j;
        if (j > i + 1 || haveDigits) {
            haveDigits = haveDigits || j > i + 1;
            i = j;
        }
    }
    if (!haveDigits)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const size_t expStart = j;
        while (j < s.size() && isDigit(s[j]))
            ++j;
        if (j > expStart)
            i = j;
    }
    const std::string number = s.substr(0, i);
    // strtod follows the C locale here: "." is the decimal point.
    return std::strtod(number.c_str(), nullptr);
}

double LenientNumber(const QString& text) { return LeadingNumber(text, Blanks::Anywhere); }

qint16 WholeNumber16(const QString& text)
{
    const double v = LenientNumber(text);
    constexpr double lo = std::numeric_limits<qint16>::min();
    constexpr double hi = std::numeric_limits<qint16>::max();
    if (v <= lo)
        return std::numeric_limits<qint16>::min();
    if (v >= hi)
        return std::numeric_limits<qint16>::max();
    // Halves go to the even neighbour.
    const double whole = std::floor(v);
    const double fraction = v - whole;
    double rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        rounded = whole + 1.0;
    return qint16(std::clamp(rounded, lo, hi));
}

double FiniteNumber(const QString& text)
{
    const double v = LenientNumber(text);
    if (std::isinf(v))
        return v > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    return v;
}

QString ShortestDecimal(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

bool HoursTextFits(const QString& text, int length)
{
    bool point = false;
    for (QChar c : text) {
        if (c == u'.' && !point)
            point = true;
        else if (c < u'0' || c > u'9')
            return false;
    }
    return ShortestDecimal(FiniteNumber(text)).size() <= length;
}

} // namespace velarin
