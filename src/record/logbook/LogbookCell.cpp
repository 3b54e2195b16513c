#include "record/logbook/LogbookCell.h"

namespace velarin::LogbookCell {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The digits of `s` as a number; nothing when `s` is empty, longer than
// `maxDigits` or holds anything but ASCII digits.
std::optional<qint64> digits(QStringView s, int maxDigits)
{
    if (s.isEmpty() || s.size() > maxDigits)
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : s) {
        if (!isDigit(c))
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

} // namespace

std::optional<qint64> time(QStringView text, bool decimalComma)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return 0;
    if (const qsizetype colon = s.indexOf(u':'); colon >= 0) {
        const auto hours = digits(s.left(colon), MaxWholeDigits);
        const QStringView m = s.mid(colon + 1);
        const auto minutes = m.size() <= 2 ? digits(m, 2) : std::nullopt;
        if (!hours || !minutes || *minutes >= 60)
            return std::nullopt;
        return *hours * TicksPerHour + *minutes * TicksPerMinute;
    }
    qsizetype point = s.indexOf(u'.');
    if (point < 0 && decimalComma)
        point = s.indexOf(u',');
    if (point < 0) {
        const auto hours = digits(s, MaxWholeDigits);
        return hours ? std::optional(*hours * TicksPerHour) : std::nullopt;
    }
    const QStringView whole = s.left(point);
    const QStringView fraction = s.mid(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const auto hours = whole.isEmpty() ? std::optional<qint64>(0) : digits(whole, MaxWholeDigits);
    const auto parts = fraction.isEmpty() ? std::optional<qint64>(0) : digits(fraction, 2);
    if (!hours || !parts)
        return std::nullopt;
    const qint64 hundredths = fraction.size() == 1 ? *parts * 10 : *parts;
    return *hours * TicksPerHour + hundredths * TicksPerHundredth;
}

std::optional<qint64> count(QStringView text)
{
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return 0;
    return digits(s, MaxWholeDigits);
}

} // namespace velarin::LogbookCell
