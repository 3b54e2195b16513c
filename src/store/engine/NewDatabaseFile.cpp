#include "store/engine/NewDatabaseFile.h"

#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/Transaction.h"
#include "util/DurableFiles.h"

#include <QFile>
#include <QFileInfo>

namespace velarin::NewDatabaseFile {

QString shippedSchema()
{
    QFile schema(QStringLiteral(":/data/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("The program's schema cannot be read (%1).").arg(schema.errorString()));
    return QString::fromUtf8(schema.readAll());
}

void create(const QString& file, const QString& key, const QString& schemaSql)
{
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        throw DbError(DbError::Kind::Other, QStringLiteral("%1 exists already; it is left as it is.").arg(file));
    const QString partial = file + QStringLiteral(".new");
    QFile::remove(partial);
    const auto fail = [&partial](const QString& message) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        throw DbError(DbError::Kind::Other, message);
    };
    {
        // The empty file with its permissions first: the engine keeps them.
        QFile empty(partial);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            fail(QStringLiteral("%1 cannot be created (%2).").arg(partial, empty.errorString()));
        if (!empty.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            fail(QStringLiteral("%1 cannot be made private (%2).").arg(partial, empty.errorString()));
    }
    try {
        Database db = Database::open(partial, key, Database::Mode::Create);
        Transaction tx(db);
        db.exec(schemaSql);
        tx.commit();
    } catch (const DbError& e) {
        fail(e.message());
    }
    QString failure = DurableFiles::syncFile(partial);
    // Another copy of the program that started at the same moment may have
    // made the file meanwhile: its file stays.
    if (failure.isEmpty() && QFileInfo::exists(file))
        fail(QStringLiteral("%1 exists already; it is left as it is.").arg(file));
    if (failure.isEmpty())
        failure = DurableFiles::rename(partial, file);
    if (!failure.isEmpty())
        fail(QStringLiteral("%1 cannot be written (%2).").arg(file, failure));
}

} // namespace velarin::NewDatabaseFile
