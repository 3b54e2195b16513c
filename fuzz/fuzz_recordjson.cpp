// The side-1 tool's record reader (RecordJson::read) on arbitrary bytes: it
// either refuses them with RecordJsonError or gives a record that is written
// and read back unchanged.
#include "record/RecordJson.h"
#include "record/cls8710.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace velarin;
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    cls8710 record;
    try {
        record = RecordJson::read(json);
    } catch (const RecordJsonError& e) {
        if (e.message().isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray written = RecordJson::write(record);
    cls8710 again;
    try {
        again = RecordJson::read(written);
    } catch (const RecordJsonError&) {
        std::abort(); // the reader refuses what the writer wrote
    }
    if (!(again == record))
        std::abort();
    if (RecordJson::write(again) != written)
        std::abort();
    return 0;
}
