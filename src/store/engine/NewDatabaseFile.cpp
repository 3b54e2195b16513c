#include "store/engine/NewDatabaseFile.h"

#include "store/engine/Database.h"
#include "store/engine/DatabaseFile.h"
#include "store/engine/DbError.h"
#include "store/engine/Transaction.h"
#include "util/DurableFiles.h"
#include "util/PassingFile.h"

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

bool create(const QString& file, const QString& key, const QString& schemaSql)
{
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        throw DbError(DbError::Kind::Other, QStringLiteral("%1 exists already; it is left as it is.").arg(file));
    // Built under a passing name of its own, so that copies of the program
    // started at the same moment each build their own file and only the
    // first one finished takes the name.
    PassingFile partial(file);
    QString failure = partial.create();
    if (failure.isEmpty()) {
        // The empty file with its permissions first: the engine keeps them.
        failure = partial.finish(false);
        try {
            if (failure.isEmpty()) {
                Database db = Database::open(partial.path(), key, Database::Mode::Create);
                Transaction tx(db);
                db.exec(schemaSql);
                tx.commit();
            }
        } catch (const DbError& e) {
            failure = e.message();
        }
    }
    if (failure.isEmpty())
        failure = DurableFiles::syncFile(partial.path());
    bool kept = false;
    if (failure.isEmpty())
        failure = partial.commit(PassingFile::Existing::Keep, &kept);
    // The engine's journal is gone once its transaction ended; one left by
    // a failure goes with the file.
    if (!partial.path().isEmpty())
        QFile::remove(DatabaseFile::journalOf(partial.path()));
    if (failure.isEmpty())
        return !kept;
    // Another copy of the program that made the file meanwhile (and, once
    // it had opened it, removed this one's passing file as a leftover): its
    // file stays and is the one to use.
    if (QFileInfo::exists(file))
        return false;
    throw DbError(DbError::Kind::Other, QStringLiteral("%1 cannot be created (%2).").arg(file, failure));
}

QStringList leftoversOf(const QString& file) { return PassingFile::leftoversOf(file, DatabaseFile::journalSuffix()); }

} // namespace velarin::NewDatabaseFile
