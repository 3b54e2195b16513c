#include "store/backup/Restore.h"

#include "store/backup/Backup.h"
#include "store/backup/BackupError.h"
#include "store/backup/BackupFolder.h"
#include "store/engine/Database.h"
#include "store/engine/DatabaseFile.h"
#include "store/engine/DbError.h"
#include "store/engine/Rekey.h"
#include "util/DurableFiles.h"
#include "util/StepWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace velarin {

namespace {

// True when both names lead to the same file (the same name, a link, a hard
// link).
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa
    {
    };
    struct stat sb
    {
    };
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

Restore::Restore(const QString& databaseFile, DatabaseKey key) : m_key(std::move(key))
{
    // A database file reached through a symbolic link is replaced where it
    // really is; the link stays.
    const QString real = QFileInfo(databaseFile).canonicalFilePath();
    m_databaseFile = real.isEmpty() ? databaseFile : real;
}

Restore::~Restore()
{
    if (!m_prepared.isEmpty())
        QFile::remove(m_prepared);
}

QString Restore::preparedName(const QString& databaseFile) { return databaseFile + QStringLiteral(".restoring"); }

QString Restore::previousName(const QString& databaseFile) { return databaseFile + QStringLiteral(".before-restore"); }

RowCounts Restore::prepare(const QString& backupFile, const std::optional<DatabaseKey>& copyKey)
{
    // The database in use is never opened a second time: closing that second
    // handle would end the program's exclusive hold on it.
    if (sameFile(backupFile, m_databaseFile))
        throw BackupError(QStringLiteral("This is the database file in use, not a backup."));
    if (const QString reason = Backup::notAFileReason(backupFile); !reason.isEmpty())
        throw BackupError(reason);
    const QString prepared = preparedName(m_databaseFile);
    if (!m_prepared.isEmpty() || QFileInfo::exists(prepared)) {
        if (!QFile::remove(prepared) && QFileInfo::exists(prepared))
            throw BackupError(
                QStringLiteral("The file %1 left from an earlier restore cannot be removed.").arg(prepared));
        m_prepared.clear();
    }
    if (const QString reason = DurableFiles::copy(backupFile, prepared); !reason.isEmpty())
        throw BackupError(
            QStringLiteral("The backup could not be copied beside the database file as %1: %2.").arg(prepared, reason));
    m_prepared = prepared;
    try {
        if (!copyKey)
            return Backup::check(m_prepared, m_key);
        Backup::check(m_prepared, *copyKey);
        // The restored data gets the database's protection: the prepared
        // copy is written again under the database's key.
        try {
            Database copy = Database::open(m_prepared, *copyKey);
            Rekey::run(copy, *copyKey, m_key);
        } catch (const DbError& e) {
            throw BackupError(
                QStringLiteral("The backup could not be given the password of your data: %1").arg(e.message()));
        }
        return Backup::check(m_prepared, m_key);
    } catch (const BackupError&) {
        QFile::remove(m_prepared);
        QFile::remove(Rekey::partialName(m_prepared));
        m_prepared.clear();
        throw;
    }
}

void Restore::reopenPrevious(std::optional<Database>& connection, const QString& what)
{
    try {
        connection.emplace(Database::open(m_databaseFile, m_key));
    } catch (const DbError& e) {
        connection.reset();
        throw BackupError(what +
                              QStringLiteral("\n\nThe previous database file is in place, but it could not be opened "
                                             "again:\n\n") +
                              e.message(),
                          true);
    }
    throw BackupError(what + QStringLiteral("\n\nThe previous database is in place and in use; nothing was changed."));
}

Restore::Current Restore::current(Database& db) const
{
    Current result;
    try {
        result.counts = Backup::verify(db, checkingName(m_databaseFile), m_key);
    } catch (const BackupError& e) {
        if (!e.databaseDamaged())
            throw BackupError(QStringLiteral("The current data could not be read, so nothing was restored.\n\n") +
                              e.message());
        result.damage = e.message();
    }
    return result;
}

QString Restore::checkingName(const QString& databaseFile) { return databaseFile + QStringLiteral(".checking"); }

QString Restore::replace(std::optional<Database>& connection, const BackupFolder& folder, const QDateTime& now)
{
    if (m_prepared.isEmpty())
        throw BackupError(QStringLiteral("No backup has been prepared for restoring."));
    if (!connection)
        throw BackupError(QStringLiteral("No database is open."));

    // The current data first, so that the restore can be undone.
    QString undo;
    try {
        undo = folder.makeNow(*connection, m_key, now);
    } catch (const BackupError& e) {
        throw BackupError(
            QStringLiteral("The current data could not be backed up first, so nothing was restored:\n\n") + e.message(),
            e.cause() == BackupError::Cause::DatabaseDamaged ? e.cause() : BackupError::Cause::Other);
    }
    swapIn(connection, QString(), undo);
    return undo;
}

QString Restore::replaceDamaged(std::optional<Database>& connection, const QDateTime& now)
{
    if (m_prepared.isEmpty())
        throw BackupError(QStringLiteral("No backup has been prepared for restoring."));
    if (!connection)
        throw BackupError(QStringLiteral("No database is open."));
    const QString aside = damagedName(m_databaseFile, now);
    swapIn(connection, aside, aside);
    return aside;
}

QString Restore::damagedName(const QString& databaseFile, const QDateTime& now)
{
    const QFileInfo info(databaseFile);
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    const QString stem = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("-damaged-") +
                                                     now.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + QStringLiteral("-%1").arg(n) + suffix;
    return name;
}

void Restore::swapIn(std::optional<Database>& connection, const QString& keptAside, const QString& undo)
{
    const QString folderOfDatabase = QFileInfo(m_databaseFile).absolutePath();
    // The previous file keeps a second name until the restored one is open:
    // a passing one, or the lasting one a damaged database is kept under.
    const QString previous = keptAside.isEmpty() ? previousName(m_databaseFile) : keptAside;
    if (keptAside.isEmpty()) {
        QFile::remove(previous);
        QFile::remove(DatabaseFile::journalOf(previous));
    }

    connection.reset();
    // A damaged file kept aside is the user's to look into; it holds the
    // database's data, so it is private before it gets its lasting name,
    // whenever the program is stopped after that.
    if (!keptAside.isEmpty())
        QFile::setPermissions(m_databaseFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString reason = DurableFiles::link(m_databaseFile, previous);
    if (!reason.isEmpty())
        reason = DurableFiles::copy(m_databaseFile, previous);
    if (!reason.isEmpty())
        reopenPrevious(connection,
                       QStringLiteral("The database file could not be kept aside while restoring: %1.").arg(reason));
    StepWatch::passed("kept aside");
    // A journal left beside the closed database belongs to the previous file.
    if (QFileInfo::exists(DatabaseFile::journalOf(m_databaseFile)))
        DurableFiles::rename(DatabaseFile::journalOf(m_databaseFile), DatabaseFile::journalOf(previous));

    reason = DurableFiles::rename(m_prepared, m_databaseFile);
    if (!reason.isEmpty()) {
        QFile::remove(previous);
        if (QFileInfo::exists(DatabaseFile::journalOf(previous)))
            DurableFiles::rename(DatabaseFile::journalOf(previous), DatabaseFile::journalOf(m_databaseFile));
        reopenPrevious(
            connection,
            QStringLiteral("The backup could not be put in the place of the database file: %1.").arg(reason));
    }
    m_prepared.clear();
    DurableFiles::syncFolder(folderOfDatabase);

    try {
        connection.emplace(Database::open(m_databaseFile, m_key));
    } catch (const DbError& e) {
        connection.reset();
        reason = DurableFiles::rename(previous, m_databaseFile);
        if (QFileInfo::exists(DatabaseFile::journalOf(previous)))
            DurableFiles::rename(DatabaseFile::journalOf(previous), DatabaseFile::journalOf(m_databaseFile));
        DurableFiles::syncFolder(folderOfDatabase);
        const QString what = QStringLiteral("The restored database could not be opened:\n\n") + e.message();
        if (!reason.isEmpty())
            throw BackupError(what + QStringLiteral("\n\nThe previous database could not be put back: %1. It is kept "
                                                    "as %2 and in the backup %3.")
                                         .arg(reason, previous, undo),
                              true);
        reopenPrevious(connection, what);
    }
    // The journal kept aside holds no transaction: the connection had
    // finished every save (and rolled back what a crash left) when it
    // closed.
    QFile::remove(DatabaseFile::journalOf(previous));
    if (keptAside.isEmpty()) {
        QFile::remove(previous);
    } else {
        // The damaged file is the user's to look into or delete; it keeps
        // the database's data, so it is as private as a backup.
        QFile::setPermissions(previous, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    DurableFiles::syncFolder(folderOfDatabase);
}

} // namespace velarin
