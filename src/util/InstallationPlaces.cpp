#include "util/InstallationPlaces.h"

#include "util/DurableFiles.h"
#include "util/SystemReason.h"
#include "util/TextUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velarin {

namespace {

const QString settingsName = QStringLiteral("installation.cfg");
const QString folderName = QStringLiteral("velarin");

// Whether a directory lookup finds something at `path` (a broken link, a
// folder or a file the user may not read all count: they are reported when
// read, not passed over).
bool present(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// Creates `folder` and each missing folder above it, private to their owner;
// an existing folder keeps its permissions.
QString makeFolder(const QString& folder)
{
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !QFileInfo(parent).isDir()) {
        const QString failure = makeFolder(parent);
        if (!failure.isEmpty())
            return failure;
    }
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("The folder %1 cannot be created (%2).").arg(folder, SystemReason(errno));
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("%1 is not a folder.").arg(folder);
    return {};
}

// Writes `text` to the new file `file`, readable by its owner only; leaves
// an existing file alone.
QString writeNewFile(const QString& file, const QByteArray& text)
{
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return {};
        return QStringLiteral("The file %1 cannot be created (%2).").arg(file, SystemReason(errno));
    }
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(path.constData());
            return QStringLiteral("The file %1 cannot be written (%2).").arg(file, SystemReason(error));
        }
        done += n;
    }
    ::close(fd);
    const QString failure = DurableFiles::syncFile(file);
    if (!failure.isEmpty()) {
        ::unlink(path.constData());
        return QStringLiteral("The file %1 cannot be written (%2).").arg(file, failure);
    }
    return {};
}

} // namespace

InstallationPlaces::Roots InstallationPlaces::standardRoots()
{
    return {.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            .dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            .systemFolder = QStringLiteral("/etc/velarin")};
}

InstallationPlaces InstallationPlaces::programFolder(const QString& programDir)
{
    InstallationPlaces p;
    p.m_programDir = programDir;
    p.m_settingsFile = JoinPath(programDir, settingsName);
    p.m_configDir = programDir;
    p.m_dataDir = programDir;
    p.m_documentsDir = programDir;
    return p;
}

InstallationPlaces InstallationPlaces::find(const QString& programDir, const Roots& roots)
{
    InstallationPlaces p = programFolder(programDir);
    if (present(p.m_settingsFile))
        return p;
    p.m_inProgramFolder = false;
    p.m_configDir = JoinPath(roots.configHome, folderName);
    p.m_dataDir = JoinPath(roots.dataHome, folderName);
    p.m_documentsDir = QDir::cleanPath(JoinPath(programDir, QStringLiteral("../share/velarin")));
    const QString own = JoinPath(p.m_configDir, settingsName);
    const QString school = JoinPath(roots.systemFolder, settingsName);
    if (!present(own) && present(school)) {
        p.m_settingsFile = school;
    } else {
        p.m_settingsFile = own;
        p.m_writesUserSettings = !present(own);
    }
    return p;
}

QString InstallationPlaces::prepare(const QByteArray& shippedSettings) const
{
    if (m_inProgramFolder)
        return {};
    for (const QString& folder : {m_configDir, m_dataDir}) {
        const QString failure = makeFolder(folder);
        if (!failure.isEmpty())
            return failure;
    }
    if (m_writesUserSettings)
        return writeNewFile(m_settingsFile, shippedSettings);
    return {};
}

} // namespace velarin
