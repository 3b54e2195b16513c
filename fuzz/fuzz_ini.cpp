// ReadIniString on arbitrary file contents, with an arbitrary section and
// key. Input: one byte each for the lengths of the section and the key,
// then the section, the key, and the rest is the file.
#include "util/IniFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& scratchFile()
{
    static const QString path = [] {
        // In memory where there is a tmpfs: rewriting a file on disk
        // thousands of times is what would be measured otherwise.
        QByteArray name = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : qgetenv("TMPDIR");
        if (name.isEmpty())
            name = "/tmp";
        name += "/velarin-fuzz-ini-XXXXXX";
        const int fd = mkstemp(name.data());
        if (fd < 0)
            std::abort();
        close(fd);
        return QString::fromLocal8Bit(name);
    }();
    return path;
}

struct RemoveScratch
{
    ~RemoveScratch() { unlink(scratchFile().toLocal8Bit().constData()); }
} removeScratch;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t sectionLength = data[0] % 32;
    const size_t keyLength = data[1] % 32;
    if (size < 2 + sectionLength + keyLength)
        return 0;
    const char* p = reinterpret_cast<const char*>(data) + 2;
    const QString section = QString::fromUtf8(p, qsizetype(sectionLength));
    const QString key = QString::fromUtf8(p + sectionLength, qsizetype(keyLength));
    const QByteArray file(p + sectionLength + keyLength, qsizetype(size - 2 - sectionLength - keyLength));

    FILE* f = std::fopen(scratchFile().toLocal8Bit().constData(), "wb");
    if (!f)
        std::abort();
    if (!file.isEmpty() && std::fwrite(file.constData(), 1, size_t(file.size()), f) != size_t(file.size()))
        std::abort();
    std::fclose(f);

    static const QString fallback = QStringLiteral("<default>");
    const QString value = velarin::ReadIniString(scratchFile(), section, key, fallback);
    // A value found is never empty and never longer than the reader's limit.
    if (value != fallback && (value.isEmpty() || value.size() > velarin::IniValueMaxLength))
        std::abort();
    // Reading is a pure function of the file.
    if (velarin::ReadIniString(scratchFile(), section, key, fallback) != value)
        std::abort();
    return 0;
}
