#include "util/DurableFiles.h"
#include "util/SystemReason.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velarin::DurableFiles {

namespace {

QString syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    QString reason;
    if (::fsync(fd) != 0)
        reason = SystemReason(errno);
    ::close(fd);
    return reason;
}

bool writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

QString syncFile(const QString& path) { return syncPath(path, O_RDONLY); }

QString syncFolder(const QString& path) { return syncPath(path, O_RDONLY | O_DIRECTORY); }

QString rename(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return SystemReason(errno);
    return QString();
}

QString link(const QString& from, const QString& to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return SystemReason(errno);
    return QString();
}

QString copy(const QString& from, const QString& to)
{
    const QByteArray target = QFile::encodeName(to);
    // Not blocking: a pipe in place of the file must not hang the program.
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return SystemReason(errno);
    struct stat source
    {
    };
    if (::fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
        ::close(in);
        return QStringLiteral("it is not an ordinary file");
    }
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out >= 0 && ::fchmod(out, 0600) != 0) {
        const int error = errno;
        ::close(out);
        ::close(in);
        ::unlink(target.constData());
        return SystemReason(error);
    }
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return SystemReason(error);
    }
    static constexpr ssize_t ChunkSize = 1 << 20;
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in, chunk.data(), size_t(ChunkSize));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n > 0 && !writeAll(out, chunk.constData(), n))) {
            error = errno;
            break;
        }
        if (n == 0)
            break;
    }
    if (!error && ::fsync(out) != 0)
        error = errno;
    if (::close(out) != 0 && !error)
        error = errno;
    ::close(in);
    if (error) {
        ::unlink(target.constData());
        return SystemReason(error);
    }
    return QString();
}

QString makeFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0)
        return SystemReason(errno);
    // The umask may have taken bits off; it cannot have added any.
    if (::chmod(name.constData(), 0700) != 0)
        return SystemReason(errno);
    const qsizetype slash = path.lastIndexOf(u'/');
    return syncFolder(slash > 0 ? path.left(slash) : QStringLiteral("/"));
}

} // namespace velarin::DurableFiles
