#include "store/engine/Rekey.h"

#include "store/engine/Database.h"
#include "store/engine/DatabaseFile.h"
#include "store/engine/RekeyError.h"
#include "store/engine/Statement.h"
#include "util/DurableFiles.h"
#include "util/StepWatch.h"
#include "util/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velarin::Rekey {

namespace {

// The number of rows of each table, in the order of their names.
QList<qint64> rowCounts(Database& db)
{
    QStringList tables;
    Statement names = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"));
    while (names.step())
        tables.append(names.text(0));
    QList<qint64> counts;
    for (const QString& table : tables) {
        QString quoted = table;
        quoted.replace(u'"', QStringLiteral("\"\""));
        Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM \"%1\";").arg(quoted));
        counts.append(count.step() ? count.int64(0) : -1);
    }
    counts.append(tables.size());
    return counts;
}

void removePartial(const QString& partial)
{
    QFile::remove(partial);
    QFile::remove(DatabaseFile::journalOf(partial));
}

// Closes the connection `db` and opens the file at `path` again in it with
// `key`, the key the file now has. `told` says what happened to the key;
// when the file cannot be opened, the connection stays closed.
void reopen(Database& db, const QString& path, const DatabaseKey& key, RekeyError::KeyInForce inForce,
            const QString& told)
{
    // The old connection goes first: two connections of one process must
    // not hold one file.
    {
        Database old = std::move(db);
    }
    try {
        db = Database::open(path, key, Database::Mode::ExclusiveReadWrite);
    } catch (const DbError& e) {
        throw RekeyError(inForce, true,
                         QStringLiteral("%1\n\n%2, but it cannot be opened again right now:\n%3\n\nStart the "
                                        "program again.")
                             .arg(path, told, e.message()));
    }
}

} // namespace

QString partialName(const QString& databaseFile) { return databaseFile + QStringLiteral(".rekey"); }

void run(Database& db, const DatabaseKey& currentKey, const DatabaseKey& key)
{
    DatabaseFile* file = db.databaseFile();
    const QString path = db.path();
    const auto unchanged = [&path](const QString& reason) {
        return RekeyError(RekeyError::KeyInForce::Old, false,
                          QStringLiteral("%1\n\n%2\n\nNothing was changed: the data opens with the same password as "
                                         "before.")
                              .arg(path, reason));
    };
    if (!file || file->inTransaction())
        throw unchanged(QStringLiteral("The database is busy saving."));
    if (key.isEmpty())
        throw unchanged(QStringLiteral("There is no new key."));

    const QString partial = partialName(path);
    removePartial(partial);
    {
        // Readable by its owner only from its first byte, whatever the umask.
        const int fd = ::open(QFile::encodeName(partial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int error = errno;
            throw unchanged(QStringLiteral("A new file cannot be made beside the database file (%1). This program "
                                           "needs room and permission for a second copy of the database there.")
                                .arg(SystemReason(error)));
        }
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    try {
        StepWatch::passed("rekey created");
        const QList<qint64> before = rowCounts(db);
        file->exportTo(partial, key);
        StepWatch::passed("rekey exported");
        if (const QString failure = DurableFiles::syncFile(partial); !failure.isEmpty())
            throw DbError(DbError::Kind::Other, failure);
        StepWatch::passed("rekey flushed");
        {
            Database check = Database::open(partial, key, Database::Mode::ReadOnly);
            if (rowCounts(check) != before)
                throw DbError(DbError::Kind::Other,
                              QStringLiteral("The new copy does not hold the same rows as the database."));
        }
        StepWatch::passed("rekey checked");
        if (const QString failure = DurableFiles::rename(partial, path); !failure.isEmpty())
            throw DbError(DbError::Kind::Other, failure);
    } catch (const RekeyError&) {
        throw;
    } catch (const DbError& e) {
        removePartial(partial);
        const QString reason =
            QStringLiteral("The database cannot be written again under the new password:\n%1").arg(e.message());
        // After an export cut short (a full disk), SQLCipher 4.6 leaves the
        // connection unable to read its own file, which is unchanged: the
        // connection is made again, with the key the file still has.
        reopen(db, path, currentKey, RekeyError::KeyInForce::Old,
               reason + QStringLiteral("\n\nNothing was changed: the data opens with the same password as before"));
        throw unchanged(reason);
    }
    // The old file is gone from the folder (the connection still holds it):
    // from here on the file has the new key, whatever happens.
    // Until the folder is flushed, a power cut may bring back the old file:
    // still a whole file under one of the two keys.
    DurableFiles::syncFolder(QFileInfo(path).absolutePath());
    StepWatch::passed("rekey renamed");
    // The connection to the old file goes before the new one is opened: it
    // must not write to a file that no longer has a name.
    reopen(db, path, key, RekeyError::KeyInForce::New, QStringLiteral("The data now opens with the new password"));
}

} // namespace velarin::Rekey
