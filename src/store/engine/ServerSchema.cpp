#include "store/engine/ServerSchema.h"

#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/Statement.h"
#include "store/engine/Transaction.h"

#include <QFile>

namespace velarin::ServerSchema {

void create(Database& db)
{
    if (!db.isServer())
        throw DbError(DbError::Kind::Other, QStringLiteral("The database is not on a server."));
    QFile file(QStringLiteral(":/data/schema-postgresql.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Other, QStringLiteral("The program holds no schema for the server."));
    const QString schema = QString::fromUtf8(file.readAll());
    Transaction tx(db);
    Statement present = db.prepare(QStringLiteral("SELECT count(to_regclass(t)) FROM unnest(ARRAY['groups', 'users', "
                                                  "'\"8710DATA\"']) AS t;"));
    if (present.step() && present.int64(0) > 0)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("%1\n\nThe database already holds tables of this program; nothing was changed. "
                                     "Use an empty database.")
                          .arg(db.describe()));
    db.exec(schema);
    tx.commit();
}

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

void grantProgramRights(Database& db, const QString& role)
{
    const QStringList statements = grantStatements(db, role);
    Transaction tx(db);
    for (const QString& sql : statements)
        db.exec(sql);
    tx.commit();
}

} // namespace velarin::ServerSchema
