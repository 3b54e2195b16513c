#pragma once

#include "store/backup/RowCounts.h"

#include <QString>

namespace velarin {

class Database;

// Copies of the program's database, and the check that a file is a sound
// copy. Copies are encrypted with the installation's key, like the database.
namespace Backup {

// Copies the database open in `db` into the new file `target`, through that
// connection: the database file is never opened a second time, which would
// release the program's exclusive hold on it. Its pages are copied as they
// are in the file, encrypted with the same key. The copy is written under a
// temporary name beside `target` (partialName), checked (it opens with `key`,
// the engine finds it intact, and its three tables hold as many rows as those
// of `db`), and only then given its name; the file and its folder are flushed
// to the disk. An existing `target` is never replaced. While `db` is inside a
// transaction (a save not yet finished) nothing is copied. Returns the row
// counts. Throws BackupError with the reason; nothing is left behind then.
// A database on a server is refused: its administrator backs it up.
RowCounts make(Database& db, const QString& target, const QString& key);

// Checks that `file` is a sound copy of a database of this program: it opens
// with `key`, has the program's tables and passes the engine's integrity
// check. Returns its row counts. Only reads the file. Throws BackupError
// with the reason.
RowCounts check(const QString& file, const QString& key);

// The temporary name under which a copy to `target` is written.
QString partialName(const QString& target);

} // namespace Backup

} // namespace velarin
