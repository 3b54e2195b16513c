#include "store/engine/ServerSchema.h"

#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/Statement.h"
#include "store/engine/Transaction.h"

#include <QFile>
#include <QStringList>

namespace velarin::ServerSchema {

namespace {

// The statements that give `role` the program's rights on its tables.
QStringList grantStatements(Database& db, const QString& role)
{
    Statement quote = db.prepare(QStringLiteral("SELECT quote_ident(?);"));
    if (!quote.bind(1, role).step())
        throw DbError(DbError::Kind::Other, QStringLiteral("The server cannot quote the user name."));
    const QString to = quote.text(0);
    return {
        QStringLiteral("GRANT SELECT, INSERT, DELETE ON GROUPS TO %1;").arg(to),
        QStringLiteral("GRANT SELECT, INSERT, DELETE ON USERS TO %1;").arg(to),
        QStringLiteral("GRANT UPDATE (GroupID) ON USERS TO %1;").arg(to),
        QStringLiteral("GRANT SELECT, INSERT, DELETE ON \"8710DATA\" TO %1;").arg(to),
    };
}

} // namespace

void create(Database& db, const QString& role)
{
    if (!db.isServer())
        throw DbError(DbError::Kind::Other, QStringLiteral("The database is not on a server."));
    QFile file(QStringLiteral(":/data/schema-postgresql.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Other, QStringLiteral("The program holds no schema for the server."));
    const QString schema = QString::fromUtf8(file.readAll());
    // The server takes the tables and the rights in one transaction.
    Transaction tx(db);
    Statement present = db.prepare(QStringLiteral("SELECT count(to_regclass(t)) FROM unnest(ARRAY['groups', 'users', "
                                                  "'\"8710DATA\"']) AS t;"));
    if (present.step() && present.int64(0) > 0)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("%1\n\nThe database already holds tables of this program; nothing was changed. "
                                     "Use an empty database.")
                          .arg(db.describe()));
    db.exec(schema);
    if (!role.isEmpty())
        for (const QString& sql : grantStatements(db, role))
            db.exec(sql);
    tx.commit();
}

} // namespace velarin::ServerSchema
