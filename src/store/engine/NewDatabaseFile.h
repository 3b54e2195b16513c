#pragma once

#include <QString>

namespace velarin {

// A new database file of the program.
namespace NewDatabaseFile {

// The program's tables, as shipped with it (data/schema.sql).
QString shippedSchema();

// Creates the database file `file`, which must not exist, keyed with `key`,
// holding the tables of `schemaSql`, readable by its owner only. It is built
// under a name of its own and given its name when complete, so a file of that
// name is always a whole database. Throws DbError.
void create(const QString& file, const QString& key, const QString& schemaSql);

} // namespace NewDatabaseFile

} // namespace velarin
