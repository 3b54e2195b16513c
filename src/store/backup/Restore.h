#pragma once

#include "store/backup/RowCounts.h"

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
    Restore(const QString& databaseFile, QString key);
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    // Removes a prepared copy that was not put in place.
    ~Restore();

    // Copies `backupFile` beside the database file under a temporary name
    // and checks the copy (Backup::check). Returns what it holds. Throws
    // BackupError with the reason; the database is untouched then.
    RowCounts prepare(const QString& backupFile);

    // Backs up the database open in `connection` into `folder` (a copy named
    // after `now`, so that the restore can itself be undone), closes the
    // connection, gives the prepared copy the database file's name and opens
    // it in `connection` for exclusive use. Returns the path of the backup of
    // the previous data. When a step fails, the previous database file is put
    // back and opened again, and BackupError says what happened; only when
    // even that cannot be opened is `connection` left empty
    // (BackupError::connectionLost).
    QString replace(std::optional<Database>& connection, const BackupFolder& folder, const QDateTime& now);

    // The names used beside the database file while restoring.
    static QString preparedName(const QString& databaseFile);
    static QString previousName(const QString& databaseFile);

private:
    void reopenPrevious(std::optional<Database>& connection, const QString& what);

    QString m_databaseFile;
    QString m_key;
    QString m_prepared;
};

} // namespace velarin
