#include "store/Backup.h"

#include "store/BackupError.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Statement.h"
#include "util/DurableFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlcipher/sqlite3.h>

#include <memory>
#include <optional>

namespace velarin::Backup {

namespace {

// The engine's own words at the end of a DbError message built by
// Database::open ("path\n\nreason\n\n(engine)"), or the whole message.
QString engineWords(const DbError& e)
{
    QString words = e.message().section(QStringLiteral("\n\n"), -1).trimmed();
    if (words.startsWith(u'(') && words.endsWith(u')'))
        words = words.mid(1, words.size() - 2);
    return words;
}

QString withEngine(const QString& reason, const QString& engine)
{
    return engine.isEmpty() ? reason : QStringLiteral("%1 (%2)").arg(reason, engine);
}

// Why a copy could not be written, from the engine's result code.
QString writeFailure(int code, const QString& folder, const QString& engine)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
        return withEngine(QStringLiteral("The disk that holds the folder %1 is full.").arg(folder), engine);
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return withEngine(QStringLiteral("The folder %1 cannot be written to.").arg(folder), engine);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return withEngine(QStringLiteral("The database is being written to right now. Try again when the save has "
                                         "finished."),
                          engine);
    case SQLITE_IOERR:
        return withEngine(QStringLiteral("The copy could not be written to the disk of the folder %1.").arg(folder),
                          engine);
    default:
        return withEngine(QStringLiteral("The copy could not be made."), engine);
    }
}

QString countsText(const RowCounts& c)
{
    return QStringLiteral("%1 groups, %2 applicants, %3 applications").arg(c.groups).arg(c.applicants).arg(c.applications);
}

// A file that begins like a plain database file was written without
// encryption.
bool writtenInTheClear(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3", 16);
}

// Closes the copy's connection and removes what was written, unless
// released.
class PartialCopy
{
public:
    explicit PartialCopy(QString path) : m_path(std::move(path)) {}
    PartialCopy(const PartialCopy&) = delete;
    PartialCopy& operator=(const PartialCopy&) = delete;
    ~PartialCopy()
    {
        m_db.reset();
        if (!m_released)
            QFile::remove(m_path);
    }
    std::unique_ptr<Database>& connection() { return m_db; }
    void release() { m_released = true; }

private:
    QString m_path;
    std::unique_ptr<Database> m_db;
    bool m_released = false;
};

} // namespace

QString partialName(const QString& target) { return target + QStringLiteral(".partial"); }

RowCounts make(Database& db, const QString& target, const QString& key)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!sqlite3_get_autocommit(db.handle()))
        throw BackupError(writeFailure(SQLITE_BUSY, folder, QString()));
    if (QFileInfo::exists(target))
        throw BackupError(QStringLiteral("A file named %1 exists already.").arg(target));
    const QString partial = partialName(target);
    // A copy that was cut short earlier (the program ended while writing it).
    if (QFileInfo::exists(partial) && !QFile::remove(partial))
        throw BackupError(QStringLiteral("The unfinished copy %1 cannot be removed.").arg(partial));

    PartialCopy copy(partial);
    try {
        copy.connection() = std::make_unique<Database>(Database::open(partial, key, Database::Mode::Create));
        // The copy is written whole and checked before it gets its name: a
        // rollback journal would only slow it down.
        copy.connection()->exec(QStringLiteral("PRAGMA journal_mode=OFF;"));
    } catch (const DbError& e) {
        throw BackupError(writeFailure(e.code(), folder, engineWords(e)));
    }
    sqlite3* dest = copy.connection()->handle();
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db.handle(), "main");
    if (!backup)
        throw BackupError(writeFailure(sqlite3_extended_errcode(dest), folder, QString::fromUtf8(sqlite3_errmsg(dest))));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        const int code = stepped != SQLITE_DONE ? stepped : finished;
        throw BackupError(writeFailure(code, folder, QString::fromUtf8(sqlite3_errstr(code))));
    }
    copy.connection().reset();

    RowCounts source;
    try {
        source = RowCounts::read(db);
    } catch (const DbError& e) {
        throw BackupError(withEngine(QStringLiteral("The database could not be read to check the copy."), e.message()));
    }
    if (writtenInTheClear(partial))
        throw BackupError(QStringLiteral("The copy was written without encryption; it has been removed."));
    RowCounts copied;
    try {
        copied = check(partial, key);
    } catch (const BackupError& e) {
        throw BackupError(QStringLiteral("The copy did not pass its check: %1").arg(e.message()));
    }
    if (!(copied == source))
        throw BackupError(QStringLiteral("The copy does not hold what the database holds (%1 against %2).")
                              .arg(countsText(copied), countsText(source)));

    // The copy is as private as the database file.
    const QFileInfo original(db.path());
    if (original.isFile())
        QFile::setPermissions(partial, original.permissions());
    if (const QString reason = DurableFiles::syncFile(partial); !reason.isEmpty())
        throw BackupError(QStringLiteral("The copy could not be flushed to the disk: %1.").arg(reason));
    if (QFileInfo::exists(target))
        throw BackupError(QStringLiteral("A file named %1 exists already.").arg(target));
    if (const QString reason = DurableFiles::rename(partial, target); !reason.isEmpty())
        throw BackupError(QStringLiteral("The copy could not be named %1: %2.").arg(target, reason));
    copy.release();
    if (const QString reason = DurableFiles::syncFolder(folder); !reason.isEmpty())
        throw BackupError(QStringLiteral("The copy %1 was written, but its folder could not be flushed to the disk: "
                                         "%2.")
                              .arg(target, reason));
    return copied;
}

RowCounts check(const QString& file, const QString& key)
{
    if (!QFileInfo(file).isFile())
        throw BackupError(QStringLiteral("The file does not exist."));
    std::optional<Database> copy;
    try {
        copy.emplace(Database::open(file, key, Database::Mode::ReadOnly));
    } catch (const DbError& e) {
        switch (e.code() & 0xff) {
        case SQLITE_NOTADB:
            throw BackupError(QStringLiteral("The file cannot be read with the key of this installation, or it is "
                                             "not a database file of this program."));
        case SQLITE_SCHEMA:
            throw BackupError(withEngine(QStringLiteral("The file is not a database of this program."),
                                         engineWords(e)));
        case SQLITE_CORRUPT:
            throw BackupError(withEngine(QStringLiteral("The file is damaged."), engineWords(e)));
        default:
            throw BackupError(withEngine(QStringLiteral("The file cannot be read."), engineWords(e)));
        }
    }
    // The key fits and the tables are there: a page that cannot be read from
    // here on is a damaged page.
    try {
        // Room for a large copy's pages, so that the check reads and decrypts
        // most of them once (the engine's default holds 2000 pages).
        copy->exec(QStringLiteral("PRAGMA cache_size=-65536;"));
        Statement st = copy->prepare(QStringLiteral("PRAGMA integrity_check(20);"));
        QStringList findings;
        while (st.step())
            findings.append(st.text(0));
        if (findings != QStringList{QStringLiteral("ok")})
            throw BackupError(QStringLiteral("The file is damaged: %1").arg(findings.join(QStringLiteral("; "))));
        return RowCounts::read(*copy);
    } catch (const DbError& e) {
        throw BackupError(withEngine(QStringLiteral("The file is damaged."), e.message()));
    }
}

} // namespace velarin::Backup
