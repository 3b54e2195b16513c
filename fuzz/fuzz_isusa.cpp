// cls8710::isUSA on arbitrary text (the input as UTF-8).
#include "record/cls8710.h"
#include "util/TextUtil.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString original = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString s = original;
    const bool usa = velarin::cls8710::isUSA(s);
    // The text is normalised in place: upper case, blanks trimmed.
    if (s != velarin::TrimBlanks(original.toUpper()))
        std::abort();
    // Normalising again changes nothing and gives the same answer.
    QString again = s;
    if (velarin::cls8710::isUSA(again) != usa || again != s)
        std::abort();
    return 0;
}
