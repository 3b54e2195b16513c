#include "store/backup/Leftovers.h"

#include "store/backup/BackupFolder.h"
#include "store/backup/Restore.h"
#include "store/engine/DatabaseFile.h"
#include "store/engine/NewDatabaseFile.h"
#include "store/engine/Rekey.h"
#include "util/PassingFile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace velarin::Leftovers {

namespace {

struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
};

Identity identityOf(const QString& file, bool followLink)
{
    struct stat st
    {
    };
    const QByteArray name = QFile::encodeName(file);
    if ((followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0 || !S_ISREG(st.st_mode))
        return Identity{};
    return Identity{st.st_dev, st.st_ino, true};
}

// A leftover is an ordinary file (not a link, not a folder) that is not the
// database in use.
void addIfLeftover(QStringList& found, const QString& file, const Identity& database)
{
    const Identity it = identityOf(file, false);
    if (!it.known)
        return;
    if (database.known && it.device == database.device && it.inode == database.inode)
        return;
    found.append(file);
}

} // namespace

QStringList find(const Places& places)
{
    QStringList found;
    Identity database;
    if (!places.databaseFile.isEmpty()) {
        database = identityOf(places.databaseFile, true);
        const QString real = QFileInfo(places.databaseFile).canonicalFilePath();
        const QString file = real.isEmpty() ? places.databaseFile : real;
        const QString previous = Restore::previousName(file);
        for (const QString& name :
             {Restore::preparedName(file), Restore::checkingName(file), previous, DatabaseFile::journalOf(previous),
              Rekey::partialName(file), DatabaseFile::journalOf(Rekey::partialName(file)),
              Rekey::partialName(Restore::preparedName(file))})
            addIfLeftover(found, name, database);
        for (const QString& name : NewDatabaseFile::leftoversOf(file))
            addIfLeftover(found, name, database);
    }
    if (places.backups)
        for (const QString& name : places.backups->unfinishedCopies(places.today))
            addIfLeftover(found, name, database);
    for (const QString& file : places.writtenWhole)
        for (const QString& name : PassingFile::leftoversOf(file))
            addIfLeftover(found, name, database);
    return found;
}

QStringList remove(const Places& places)
{
    QStringList kept;
    for (const QString& file : find(places))
        if (!QFile::remove(file))
            kept.append(file);
    return kept;
}

} // namespace velarin::Leftovers
