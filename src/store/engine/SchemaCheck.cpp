#include "store/engine/SchemaCheck.h"

#include "record/cls8710.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/Statement.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <sqlcipher/sqlite3.h>

namespace velarin {

namespace {

// What a column must be able to hold.
enum class Holds { Id, Text, CaseInsensitiveText, Bool, Int16, Date, DateTime, Double, SaveNumber };

struct Expected
{
    QString column;
    Holds holds;
};

QString describe(Holds holds)
{
    switch (holds) {
    case Holds::Id:
        return QStringLiteral("a 32-bit identifier");
    case Holds::Text:
    case Holds::CaseInsensitiveText:
        return QStringLiteral("text");
    case Holds::Bool:
        return QStringLiteral("a yes/no value");
    case Holds::Int16:
        return QStringLiteral("a 16-bit integer");
    case Holds::Date:
        return QStringLiteral("a date");
    case Holds::DateTime:
        return QStringLiteral("a date and time");
    case Holds::Double:
        return QStringLiteral("a double-precision number");
    case Holds::SaveNumber:
        return QStringLiteral("an increasing row number");
    }
    return {};
}

Holds holds(cls8710::Kind kind)
{
    switch (kind) {
    case cls8710::Kind::Bool:
        return Holds::Bool;
    case cls8710::Kind::Int16:
        return Holds::Int16;
    case cls8710::Kind::Text:
    case cls8710::Kind::TextAsHeld:
        return Holds::Text;
    case cls8710::Kind::Date:
        return Holds::Date;
    case cls8710::Kind::Hours:
        return Holds::Double;
    }
    return Holds::Text;
}

// The affinity the local engine gives a declared column type.
QString affinity(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return QStringLiteral("INTEGER");
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return QStringLiteral("TEXT");
    if (t.isEmpty() || t.contains(QLatin1String("BLOB")))
        return QStringLiteral("BLOB");
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return QStringLiteral("REAL");
    return QStringLiteral("NUMERIC");
}

bool fitsLocal(Holds holds, const QString& declared)
{
    const QString a = affinity(declared);
    switch (holds) {
    case Holds::Id:
    case Holds::SaveNumber:
        return a == QLatin1String("INTEGER");
    case Holds::Text:
    case Holds::CaseInsensitiveText:
        return a == QLatin1String("TEXT");
    case Holds::Bool:
    case Holds::Int16:
        return a == QLatin1String("INTEGER") || a == QLatin1String("NUMERIC");
    case Holds::Date:
    case Holds::DateTime:
        return a == QLatin1String("NUMERIC") || a == QLatin1String("TEXT");
    case Holds::Double:
        return a == QLatin1String("REAL") || a == QLatin1String("NUMERIC");
    }
    return false;
}

bool fitsServer(Holds holds, const QString& type, bool caseInsensitive)
{
    // format_type() without a length or precision: "character varying(130)".
    static const QRegularExpression modifier(QStringLiteral("\\([^)]*\\)"));
    const QString t = QString(type).remove(modifier);
    switch (holds) {
    case Holds::Id:
        return t == QLatin1String("integer");
    case Holds::SaveNumber:
        return t == QLatin1String("bigint") || t == QLatin1String("integer");
    case Holds::Text:
        return t == QLatin1String("text") || t == QLatin1String("character varying");
    case Holds::CaseInsensitiveText:
        return (t == QLatin1String("text") || t == QLatin1String("character varying")) && caseInsensitive;
    case Holds::Bool:
        return t == QLatin1String("boolean");
    case Holds::Int16:
        return t == QLatin1String("smallint");
    case Holds::Date:
        return t == QLatin1String("date");
    case Holds::DateTime:
        return t == QLatin1String("timestamp without time zone");
    case Holds::Double:
        return t == QLatin1String("double precision");
    }
    return false;
}

struct Present
{
    QString type;
    bool caseInsensitive = false;
};

[[noreturn]] void refuse(const Database& db, const QString& message)
{
    if (db.isServer())
        throw DbError(DbError::Kind::Schema, message);
    throw DbError(SQLITE_SCHEMA, message);
}

// The table's columns by lower-case name; empty when there is no such table.
QHash<QString, Present> columnsOf(Database& db, const QString& table)
{
    QHash<QString, Present> present;
    if (!db.isServer()) {
        Statement st = db.prepare(QStringLiteral("PRAGMA table_info(\"%1\");").arg(table));
        while (st.step())
            present.insert(st.text(1).toLower(), Present{st.text(2), false});
        return present;
    }
    // Tables are named as the statements name them: GROUPS and USERS
    // folded to lower case, "8710DATA" quoted as it is.
    const QString name = table.front().isDigit() ? u'"' + table + u'"' : table;
    Statement st = db.prepare(QStringLiteral(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), coalesce(NOT c.collisdeterministic, false) "
        "FROM pg_attribute a LEFT JOIN pg_collation c ON c.oid = a.attcollation "
        "WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped;"));
    st.bind(1, name);
    while (st.step())
        present.insert(st.text(0).toLower(), Present{st.text(1), st.int64(2) != 0});
    return present;
}

void checkTable(Database& db, const QString& table, const QList<Expected>& columns)
{
    const QHash<QString, Present> present = columnsOf(db, table);
    if (present.isEmpty())
        refuse(db, QStringLiteral("table %1 is missing").arg(table));
    for (const Expected& e : columns) {
        const auto it = present.constFind(e.column.toLower());
        if (it == present.constEnd())
            refuse(db, QStringLiteral("table %1 has no column %2").arg(table, e.column));
        const bool fits =
            db.isServer() ? fitsServer(e.holds, it->type, it->caseInsensitive) : fitsLocal(e.holds, it->type);
        if (!fits) {
            QString what = describe(e.holds);
            if (db.isServer() && e.holds == Holds::CaseInsensitiveText)
                what += QStringLiteral(" compared without regard to letter case");
            refuse(db, QStringLiteral("column %2 of table %1 is of type %3, which does not hold %4")
                           .arg(table, e.column, it->type.isEmpty() ? QStringLiteral("(none)") : it->type, what));
        }
    }
}

} // namespace

void checkSchema(Database& db)
{
    checkTable(db, QStringLiteral("GROUPS"),
               {{QStringLiteral("GROUPID"), Holds::Id}, {QStringLiteral("GROUPTITLE"), Holds::CaseInsensitiveText}});
    checkTable(db, QStringLiteral("USERS"),
               {{QStringLiteral("UserID"), Holds::Id},
                {QStringLiteral("FirstName"), Holds::CaseInsensitiveText},
                {QStringLiteral("MiddleName"), Holds::CaseInsensitiveText},
                {QStringLiteral("LastName"), Holds::CaseInsensitiveText},
                {QStringLiteral("GroupID"), Holds::Id}});
    QList<Expected> columns = {{QStringLiteral("UserID"), Holds::Id},
                               {QStringLiteral("FormName"), Holds::CaseInsensitiveText},
                               {QStringLiteral("LastEditedDate"), Holds::DateTime}};
    if (db.isServer())
        columns.append({db.saveNumberColumn(), Holds::SaveNumber});
    for (const cls8710::Field& f : cls8710::fields())
        columns.append({QString::fromLatin1(f.column), holds(f.kind)});
    checkTable(db, QStringLiteral("8710DATA"), columns);
}

} // namespace velarin
