#pragma once

namespace velarin {

class Database;

// Checks that the open database has the three tables of the program with
// every column the program reads or writes (letter case ignored), each of a
// type that holds what the program stores in it; on a server, the titles and
// names must also compare without regard to letter case. Throws DbError
// (kind Schema; code SQLITE_SCHEMA for the local file) naming the first
// table or column that is missing or wrong. Reads only the schema; writes
// nothing.
void checkSchema(Database& db);

} // namespace velarin
