#include "store/SchemaCheck.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "store/Statement.h"
#include "store/cls8710.h"

#include <QSet>

#include <sqlcipher/sqlite3.h>

namespace velarin {

namespace {

void checkTable(Database& db, const QString& table, const QStringList& columns)
{
    QSet<QString> present;
    try {
        // Preparing is enough to learn the columns; the statement never runs.
        const Statement st = db.prepare(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0;").arg(table));
        for (int i = 0; i < st.columnCount(); ++i)
            present.insert(st.columnName(i).toLower());
    } catch (const DbError& e) {
        if ((e.code() & 0xff) != SQLITE_ERROR)
            throw;
        throw DbError(SQLITE_SCHEMA, QStringLiteral("table %1 is missing").arg(table));
    }
    for (const QString& column : columns)
        if (!present.contains(column.toLower()))
            throw DbError(SQLITE_SCHEMA, QStringLiteral("table %1 has no column %2").arg(table, column));
}

} // namespace

void checkSchema(Database& db)
{
    checkTable(db, QStringLiteral("GROUPS"), {QStringLiteral("GROUPID"), QStringLiteral("GROUPTITLE")});
    checkTable(db, QStringLiteral("USERS"),
               {QStringLiteral("UserID"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
                QStringLiteral("LastName"), QStringLiteral("GroupID")});
    QStringList columns = {QStringLiteral("UserID"), QStringLiteral("FormName"), QStringLiteral("LastEditedDate")};
    for (const cls8710::Field& f : cls8710::fields())
        columns.append(QString::fromLatin1(f.column));
    checkTable(db, QStringLiteral("8710DATA"), columns);
}

} // namespace velarin
