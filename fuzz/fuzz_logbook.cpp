// The logbook reader and the totals on arbitrary bytes: either a message
// (one line) or totals that fit their boxes, read back as the numbers the
// record holds, with every flight counted in one row or listed as not
// counted.
#include "record/logbook/Logbook.h"
#include "record/logbook/LogbookError.h"
#include "record/logbook/LogbookTotals.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace velarin;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const Logbook book = Logbook::read(bytes);
        const LogbookTotals totals = LogbookTotals::of(book);
        size_t counted = 0;
        for (int r = 0; r < FormRowCount; ++r)
            counted += size_t(totals.flightsIn(FormRow(r)));
        check(counted + totals.notCounted().size() == book.flights().size());
        for (const LogbookTotals::Value& v : totals.values()) {
            check(!v.text.isEmpty() && v.text.size() <= LogbookTotals::BoxChars);
            check(v.number >= 0 && v.number == v.text.toDouble());
            check(totals.flightsIn(v.row) > 0);
        }
        for (const LogbookTotals::NotCounted& n : totals.notCounted())
            check(!n.reason.isEmpty());
        if (book.firstDate().isValid())
            check(book.firstDate() <= book.lastDate());
    } catch (const LogbookError& e) {
        check(!e.message().isEmpty() && !e.message().contains(u'\n'));
    }
    return 0;
}
