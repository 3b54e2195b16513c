#pragma once

#include <QString>
#include <QStringList>

namespace velarin {

class Database;

// The program's tables on a PostgreSQL server (data/schema-postgresql.sql,
// compiled into the program), made once by the installer.
namespace ServerSchema {

// Creates the three tables in `db` in one transaction, as the database's
// owner. Throws DbError, changing nothing, when any of them exists already:
// that database holds a school's data, or something else.
void create(Database& db);

// The statements that give the database user `role` the rights the program
// needs on its three tables and nothing more: reading, adding and deleting
// rows, and changing an applicant's group. The new rows' numbers come from
// identity columns, which need no rights of their own. `role` is quoted by
// the server.
QStringList grantStatements(Database& db, const QString& role);
void grantProgramRights(Database& db, const QString& role);

} // namespace ServerSchema

} // namespace velarin
