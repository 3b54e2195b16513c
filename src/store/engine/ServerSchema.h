#pragma once

#include <QString>

namespace velarin {

class Database;

// The program's tables on a PostgreSQL server (data/schema-postgresql.sql,
// compiled into the program), made once by the installer.
namespace ServerSchema {

// Creates the three tables in `db` as the database's owner and, when `role`
// is not empty, gives the database user `role` the rights the program needs
// on them and nothing more: reading, adding and deleting rows, and changing
// an applicant's group (the new rows' numbers come from identity columns,
// which need no rights of their own; `role` is quoted by the server). All of
// it is one transaction: when any part fails (a table exists already, the
// role does not exist) nothing is left behind, and the same command can run
// again. A database that holds any of the tables is refused: it holds a
// school's data, or something else. Throws DbError.
void create(Database& db, const QString& role = {});

} // namespace ServerSchema

} // namespace velarin
