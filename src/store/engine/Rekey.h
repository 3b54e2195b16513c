#pragma once

#include <QString>

namespace velarin {

class Database;
class DatabaseKey;

// Gives the local database file another key, all or nothing. The file is
// written again as a new file beside it (every table and row, under the new
// key), flushed, checked with the new key, and only then given the
// database's name in one step, which replaces the old file. Whenever the
// program is killed, the disk fills up or the folder refuses a new file, the
// database's name holds a whole file under the old key or under the new one.
//
// SQLCipher's own "PRAGMA rekey" re-encrypts the pages in place inside one
// transaction; its rollback journal holds the old pages, so whether a kill in
// the middle is undone depends on the key the next start tries first. A new
// file leaves no such question.
namespace Rekey {

// The name of the new file while it is written; a file of that name is a
// leftover of an interrupted change (the database kept the old key).
QString partialName(const QString& databaseFile);

// Changes the key of the local database `db` (no save under way), opened
// with `currentKey`, to `key` and opens it again for exclusive use with that
// key in `db`. Throws RekeyError, saying which key the file has; `db` is
// then open with that key, or closed when the file could not be opened again.
// Its steps are marked for tests (util/StepWatch): "rekey created" (the new
// file exists, empty), "rekey exported" (every row is in it), "rekey flushed"
// (it is on the disk), "rekey checked" (it reads back with the new key),
// "rekey renamed" (it has the database's name).
void run(Database& db, const DatabaseKey& currentKey, const DatabaseKey& key);

} // namespace Rekey

} // namespace velarin
