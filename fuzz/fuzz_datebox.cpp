// The date boxes' text → date reading (DateBoxText::toDate) on arbitrary
// text (the input as UTF-8), held against a reading written out here; and
// the separator step on arbitrary box texts and cursors.
#include "util/DateBoxText.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

QDate expectedDate(const QString& text)
{
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{2})([0-9]{2})([0-9]{4})")));
    static const QRegularExpression parts(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,2})([/-])([0-9]{1,2})\\2([0-9]{4})")));
    int m = 0, d = 0, y = 0;
    if (const auto match = digits.match(text); match.hasMatch()) {
        m = match.captured(1).toInt();
        d = match.captured(2).toInt();
        y = match.captured(3).toInt();
    } else if (const auto match = parts.match(text); match.hasMatch()) {
        m = match.captured(1).toInt();
        d = match.captured(3).toInt();
        y = match.captured(4).toInt();
    } else {
        return {};
    }
    return y > 0 && QDate::isValid(y, m, d) ? QDate(y, m, d) : QDate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDate date = velarin::DateBoxText::toDate(text);
    check(date == expectedDate(text));
    // A date read, written in the box's format, reads back as itself.
    if (date.isValid())
        check(velarin::DateBoxText::toDate(date.toString(velarin::DateBoxText::format())) == date);

    // The separator step stays inside the box and pads only a digit.
    const int cursor = size > 0 ? int(data[0] % 12) : 0;
    const auto step = velarin::DateBoxText::typeSeparator(text, cursor);
    check(step.cursor >= 0 && step.cursor <= qMax(int(text.size()), cursor));
    if (step.from >= 0)
        check(step.digits.size() == 2 && step.digits[0] == u'0' && step.digits[1] == text[step.from]);
    return 0;
}
