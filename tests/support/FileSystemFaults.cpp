#include "support/FileSystemFaults.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velarin::test {

bool enterPrivateMountNamespace(QString* why)
{
    if (geteuid() != 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            *why = QStringLiteral("no user namespace: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        auto writeProc = [](const char* file, const QByteArray& text) {
            QFile f(QString::fromLatin1(file));
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        if (!writeProc("/proc/self/setgroups", "deny") ||
            !writeProc("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !writeProc("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")) {
            *why = QStringLiteral("cannot map the user into the namespace");
            return false;
        }
    } else if (unshare(CLONE_NEWNS) != 0) {
        *why = QStringLiteral("no mount namespace: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *why = QStringLiteral("cannot make mounts private: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    return true;
}

bool fillFileSystem(const QString& file, qint64 room)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    static const QByteArray chunk(64 * 1024, 'x');
    qint64 written = 0;
    for (;;) {
        const ssize_t n = ::write(fd, chunk.constData(), size_t(chunk.size()));
        if (n <= 0)
            break;
        written += n;
    }
    const bool full = errno == ENOSPC;
    const bool ok = full && ::ftruncate(fd, std::max<qint64>(0, written - room)) == 0;
    ::close(fd);
    return ok;
}

WriteProtection::WriteProtection(const QString& path) : m_path(QFile::encodeName(path))
{
    if (geteuid() == 0) {
        m_immutable = true;
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        int flags = 0;
        if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
            m_failure = QString::fromLocal8Bit(strerror(errno));
        } else {
            flags |= FS_IMMUTABLE_FL;
            if (ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                m_active = true;
            else
                m_failure = QString::fromLocal8Bit(strerror(errno));
        }
        if (fd >= 0)
            ::close(fd);
    } else {
        struct stat st
        {
        };
        if (::stat(m_path.constData(), &st) == 0 && ::chmod(m_path.constData(), st.st_mode & 0555) == 0) {
            m_mode = st.st_mode & 07777;
            m_active = true;
        } else {
            m_failure = QString::fromLocal8Bit(strerror(errno));
        }
    }
}

void WriteProtection::lift()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_immutable) {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    } else {
        ::chmod(m_path.constData(), m_mode);
    }
}

} // namespace velarin::test
