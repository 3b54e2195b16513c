#pragma once

#include "store/backup/RowCounts.h"
#include "store/engine/DatabaseKey.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velarin {

class BackupFolder;
class Database;

// Puts a backup in the place of the program's database file, in two steps so
// that the user can be asked in between: prepare() copies the chosen file
// beside the database and checks the copy; replace() backs up the current
// database, puts the copy in its place and opens it. Until replace() has
// succeeded the previous database stays in place and in use.
class Restore
{
public:
    Restore(const QString& databaseFile, DatabaseKey key);
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    // Removes a prepared copy that was not put in place.
    ~Restore();

    // Copies `backupFile` beside the database file under a temporary name
    // and checks the copy (Backup::check). Returns what it holds. Throws
    // BackupError with the reason; the database is untouched then. A backup
    // made under another key (another password, or the installation's
    // shared key while the database has a password) is read with
    // `copyKey`, and the copy is given the database's key.
    RowCounts prepare(const QString& backupFile, const std::optional<DatabaseKey>& copyKey = std::nullopt);

    // Backs up the database open in `connection` into `folder` (a copy named
    // after `now`, so that the restore can itself be undone), closes the
    // connection, gives the prepared copy the database file's name and opens
    // it in `connection` for exclusive use. Returns the path of the backup of
    // the previous data. When a step fails, the previous database file is put
    // back and opened again, and BackupError says what happened; only when
    // even that cannot be opened is `connection` left empty
    // (BackupError::connectionLost).
    QString replace(std::optional<Database>& connection, const BackupFolder& folder, const QDateTime& now);

    // The current database open in `db` as a restore sees it: whether it is
    // damaged (what the engine found; empty when whole) and, when whole,
    // what it holds. It is checked on a copy (Backup::verify) beside the
    // database file, named checkingName(). Throws BackupError when it cannot
    // be read for another reason.
    struct Current
    {
        QString damage;
        RowCounts counts;
        bool damaged() const { return !damage.isEmpty(); }
    };
    Current current(Database& db) const;

    // As replace(), for a damaged database, which cannot be backed up: the
    // database file is kept aside beside itself under damagedName(), never
    // removed by the program, instead of being backed up. Returns that
    // name.
    QString replaceDamaged(std::optional<Database>& connection, const QDateTime& now);

    // The names used beside the database file while restoring.
    static QString preparedName(const QString& databaseFile);
    static QString previousName(const QString& databaseFile);
    static QString checkingName(const QString& databaseFile);
    // "NAME-damaged-YYYY-MM-DD-HHMM.SUFFIX" beside the database file "NAME.SUFFIX"
    // ("-2", "-3", … when taken).
    static QString damagedName(const QString& databaseFile, const QDateTime& now);

private:
    void reopenPrevious(std::optional<Database>& connection, const QString& what);
    // Closes `connection`, keeps the database file aside (under `keptAside`
    // for good, or for the time of the swap when empty), puts the prepared
    // copy in its place and opens it. `undo` names where the previous data
    // is kept, for the messages.
    void swapIn(std::optional<Database>& connection, const QString& keptAside, const QString& undo);

    QString m_databaseFile;
    DatabaseKey m_key;
    QString m_prepared;
};

} // namespace velarin
