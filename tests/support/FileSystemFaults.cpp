#include "support/FileSystemFaults.h"

#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/Statement.h"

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

bool damageIndexPage(const QString& file, const QString& key, const QString& index, QString* why)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    try {
        Database db = Database::open(file, key, Database::Mode::ReadOnly);
        Statement root =
            db.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND name = ?;"));
        root.bind(1, index);
        if (!root.step()) {
            *why = QStringLiteral("no index %1").arg(index);
            return false;
        }
        page = root.int64(0);
        Statement size = db.prepare(QStringLiteral("PRAGMA page_size;"));
        if (size.step())
            pageSize = size.int64(0);
    } catch (const DbError& e) {
        *why = e.message();
        return false;
    }
    QFile f(file);
    if (page < 2 || pageSize <= 0 || !f.open(QIODevice::ReadWrite) || f.size() < page * pageSize) {
        *why = QStringLiteral("page %1 of %2 bytes is not in the file").arg(page).arg(pageSize);
        return false;
    }
    const qint64 at = (page - 1) * pageSize + pageSize / 4;
    f.seek(at);
    QByteArray bytes = f.read(16);
    for (char& c : bytes)
        c = char(c ^ 0x5a);
    f.seek(at);
    return f.write(bytes) == bytes.size() && f.flush();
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
