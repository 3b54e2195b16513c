#pragma once

namespace velarin {

class Database;

// Checks that the open database has the three tables of the program with
// every column the program reads or writes (letter case ignored). Throws
// DbError (code SQLITE_SCHEMA) naming the first missing table or column.
// Reads only the schema; writes nothing.
void checkSchema(Database& db);

} // namespace velarin
