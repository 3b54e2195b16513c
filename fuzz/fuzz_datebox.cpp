// The date boxes' text → date reading (DateBoxText::toDate) on arbitrary
// text (the input as UTF-8), held against a reading written out here.
#include "ui/DateBoxText.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// ASCII digits of `text` from `from` for `count` characters; -1 when any
// is not one.
int digits(const QString& text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDate date = velarin::DateBoxText::toDate(text);

    QDate expected;
    if (text.size() == 10 && text[2] == u'/' && text[5] == u'/') {
        const int m = digits(text, 0, 2), d = digits(text, 3, 2), y = digits(text, 6, 4);
        if (m >= 0 && d >= 0 && y > 0 && QDate::isValid(y, m, d))
            expected = QDate(y, m, d);
    }
    check(date == expected);
    // A date read shows again as the very text it was read from.
    if (date.isValid())
        check(date.toString(velarin::DateBoxText::format()) == text);
    return 0;
}
