#include "store/engine/SqlCipherConnection.h"

#include "store/engine/DbError.h"
#include "store/engine/EncryptionGuard.h"
#include "store/engine/PasswordHeader.h"
#include "store/engine/SchemaCheck.h"
#include "util/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace velarin {

namespace {

QString engineMessage(sqlite3* db, int code)
{
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(code));
}

// What keeps the database file at `path` from being opened, or a file from
// being made beside it (`makingFile`), as the file system shows it and as
// `systemError`, the system's error number of the engine's failure, says.
// Empty when neither explains the failure.
QString systemCause(const QString& path, int systemError, bool makingFile)
{
    const QFileInfo journal(DatabaseFile::journalOf(path));
    if (journal.exists() && !journal.isFile())
        return QStringLiteral("Beside the database file is a folder (or another entry that is not a file) named "
                              "%1. This program needs that name for a file it makes while it saves. Move the "
                              "folder elsewhere and try again.")
            .arg(journal.fileName());
    const QByteArray file = QFile::encodeName(path);
    if (::access(file.constData(), R_OK) != 0 && errno == EACCES)
        return QStringLiteral("This user account has no permission to read the database file. It may belong to "
                              "another account; its owner or an administrator can give this account permission to "
                              "read and write it.");
    if (systemError == ENOSPC || makingFile) {
        // The engine's last system error may be of a later call than the
        // one that failed; the file system itself tells.
        struct statvfs fs
        {
        };
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        const bool known = ::statvfs(folder.constData(), &fs) == 0;
        if (known && fs.f_files > 0 && fs.f_favail == 0)
            return QStringLiteral("The file system of the database file has no free inodes: no further file can be "
                                  "made on it, and this program needs to make one beside the database while it "
                                  "saves. Delete files there that are not needed and try again.");
        if (systemError == ENOSPC)
            return QStringLiteral("The file system of the database file is full: this program needs room for a "
                                  "file beside the database while it saves. Delete files there that are not needed "
                                  "and try again.");
    }
    if (systemError == EROFS)
        return QStringLiteral("The database file is on a read-only file system. This program needs to write to it.");
    return {};
}

// The reason an existing database file could not be opened, in words a user
// can act on, followed by the engine's own message.
QString openFailure(const QString& path, int code, const QString& engine, int systemError, bool password = false)
{
    QString reason = systemCause(path, systemError, false);
    if (reason.isEmpty()) {
        switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            reason = QStringLiteral("The database file is in use by another program, perhaps a second copy of this "
                                    "program. Close it and try again.");
            break;
        case SQLITE_NOTADB:
            if (password)
                reason = QStringLiteral("The password does not open the database file, or it is not a database file "
                                        "of this program.");
            else if (PasswordHeader::read(path) == PasswordHeader::Kind::Password)
                reason = QStringLiteral("The database file is protected by a password.");
            else
                reason = QStringLiteral("The file cannot be read with the password of this installation, or it is "
                                        "not a database file of this program.");
            break;
        case SQLITE_CORRUPT:
            reason = QStringLiteral("The database file is damaged.");
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            reason = QStringLiteral("The database file is read-only. This program needs to write to it.");
            break;
        case SQLITE_SCHEMA:
            reason = QStringLiteral("The file is not a database of this program, or it is damaged: tables or "
                                    "columns the program needs are missing or of the wrong type.");
            break;
        default:
            reason = QStringLiteral("The database file cannot be opened.");
            if (systemError != 0)
                reason += QStringLiteral(" The system reports: %1.").arg(SystemReason(systemError));
            break;
        }
    }
    return QStringLiteral("%1\n\n%2\n\n(%3)").arg(path, reason, engine);
}

// The reason a database file that opened cannot be written: the journal
// beside it cannot be created.
QString journalFailure(const QString& path, const QString& engine, int systemError)
{
    QString reason = systemCause(path, systemError, true);
    if (reason.isEmpty()) {
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        const bool readOnly = systemError == EACCES || systemError == EPERM ||
                              (::access(folder.constData(), W_OK) != 0 && (errno == EACCES || errno == EPERM));
        if (readOnly || systemError == 0)
            reason = QStringLiteral("The folder of the database file is read-only. This program needs to create a "
                                    "file beside the database while it saves.");
        else
            reason = QStringLiteral("This program cannot create a file beside the database, which it needs while it "
                                    "saves. The system reports: %1.")
                         .arg(SystemReason(systemError));
    }
    return QStringLiteral("%1\n\n%2\n\n(%3)").arg(path, reason, engine);
}

// The file format, set right after the key on every connection: SQLCipher
// 3.x's settings (1 KiB pages, the key derived by PBKDF2-HMAC-SHA1 in 64 000
// iterations, each page checked by HMAC-SHA1). They are the defaults of
// SQLCipher 3.4 (Debian 12), which ignores the two algorithm settings as
// unknown (SHA1 is its only choice); SQLCipher 4 (Debian 13) would otherwise
// use its own defaults (4 KiB pages, SHA512) and take every file of this
// program for one encrypted with another key. The backups are the file's
// pages, so they share its format. Changing any of these makes every
// existing file unreadable.
// A key derived from the user's password is given raw (no key derivation by
// SQLCipher), but the key of each page's HMAC is still derived from it with
// the KDF algorithm in two iterations, so these settings count for such a
// file too. `schema` names the database: "main", or one attached (which
// SQLCipher 4 gives its own defaults, not those of "main").
int setFileFormat(sqlite3* db, const char* schema = "main")
{
    const QByteArray sql = QStringLiteral("PRAGMA %1.cipher_page_size = 1024;"
                                          "PRAGMA %1.kdf_iter = 64000;"
                                          "PRAGMA %1.cipher_hmac_algorithm = HMAC_SHA1;"
                                          "PRAGMA %1.cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;")
                               .arg(QLatin1StringView(schema))
                               .toUtf8();
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

class SqlCipherCursor final : public Cursor
{
public:
    SqlCipherCursor(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    ~SqlCipherCursor() override { sqlite3_finalize(m_stmt); }
    SqlCipherCursor(const SqlCipherCursor&) = delete;
    SqlCipherCursor& operator=(const SqlCipherCursor&) = delete;

    void bindNull(int index) override { check(sqlite3_bind_null(m_stmt, index)); }
    void bindInt64(int index, qint64 value) override { check(sqlite3_bind_int64(m_stmt, index, value)); }
    void bindBool(int index, bool value) override { check(sqlite3_bind_int(m_stmt, index, value ? 1 : 0)); }
    void bindDouble(int index, double value) override { check(sqlite3_bind_double(m_stmt, index, value)); }
    void bindText(int index, const QByteArray& utf8) override
    {
        check(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    }

    bool step() override
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    void reset() override
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    qint64 insertedId() override { return sqlite3_last_insert_rowid(m_db); }

    int columnCount() const override { return sqlite3_column_count(m_stmt); }
    QString columnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(m_stmt, column)); }
    bool isNull(int column) const override { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    qint64 int64(int column) const override { return sqlite3_column_int64(m_stmt, column); }
    double real(int column) const override { return sqlite3_column_double(m_stmt, column); }
    QString text(int column) const override
    {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        const int size = sqlite3_column_bytes(m_stmt, column);
        return data ? QString::fromUtf8(data, size) : QString();
    }
    bool holdsText(int column) const override
    {
        if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT)
            return false;
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(QByteArrayView(data, sqlite3_column_bytes(m_stmt, column)));
        return !utf8.hasError();
    }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK)
            throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

SqlCipherConnection::SqlCipherConnection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

SqlCipherConnection::~SqlCipherConnection()
{
    // In the journal mode of a file opened for other uses, the engine removes
    // the empty journal as it closes.
    if (m_emptiesJournal && sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
}

Database SqlCipherConnection::open(const QString& path, const DatabaseKey& key, Database::Mode mode, sqlite3** handle)
{
    const QFileInfo info(path);
    if (mode != Database::Mode::Create && !info.isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("%1\n\nThe database file does not exist.").arg(path));

    // Without a key the engine would read and write the file in the clear.
    if (key.isEmpty())
        throw DbError(SQLITE_NOTADB,
                      QStringLiteral("%1\n\nThe installation settings hold no database password, so the database "
                                     "file cannot be read.")
                          .arg(path));

    int flags = SQLITE_OPEN_PRIVATECACHE;
    if (mode == Database::Mode::ReadOnly)
        flags |= SQLITE_OPEN_READONLY;
    else
        flags |= SQLITE_OPEN_READWRITE;
    if (mode == Database::Mode::Create) {
        flags |= SQLITE_OPEN_CREATE;
        // A new file holds the user's data: readable by its owner only from
        // its first byte, whatever the umask (the engine's journal beside it
        // takes the same mode). An empty file is a new database to the
        // engine.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            ::close(fd);
        }
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString engine = engineMessage(raw, rc);
        const int systemError = raw ? sqlite3_system_errno(raw) : 0;
        sqlite3_close_v2(raw);
        throw DbError(rc, openFailure(path, rc, engine, systemError));
    }
    auto owned = std::make_unique<SqlCipherConnection>(raw, path);
    SqlCipherConnection& connection = *owned;
    Database db(std::move(owned));
    sqlite3_extended_result_codes(raw, 1);

    EncryptionGuard::requireEncryption(raw, path);
    {
        // The engine keeps its own copy of the key (and wipes it when the
        // connection closes); this one goes at once.
        const SecretBytes engineKey = key.engineKey();
        if (sqlite3_key(raw, engineKey.chars(), int(engineKey.size())) != SQLITE_OK)
            throw DbError(SQLITE_ERROR, openFailure(path, SQLITE_ERROR, engineMessage(raw, SQLITE_ERROR), 0));
    }
    if (const int format = setFileFormat(raw); format != SQLITE_OK)
        throw DbError(format, openFailure(path, format, engineMessage(raw, format), 0));

    try {
        if (mode != Database::Mode::ReadOnly && sqlite3_db_readonly(raw, "main") == 1)
            throw DbError(SQLITE_READONLY, QStringLiteral("attempt to write a readonly database"));
        if (mode == Database::Mode::ExclusiveReadWrite) {
            db.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE;"));
            // In exclusive locking mode the engine keeps the journal of a
            // transaction at its full size until the connection closes,
            // only its header zeroed: a large save's pages would take that
            // room on the disk for as long as the program runs. Emptied
            // after each transaction instead, and removed at the close.
            db.exec(QStringLiteral("PRAGMA journal_mode=TRUNCATE;"));
            connection.m_emptiesJournal = true;
        }
        // The first read tells whether the key fits (a wrong key is not
        // reported before it) and whether another program holds the file.
        db.exec(QStringLiteral("SELECT count(*) FROM sqlite_master;"));
        // An empty file reads as a database without tables; refuse it (and a
        // foreign database) before anything could be written to it.
        if (mode != Database::Mode::Create)
            checkSchema(db);
        db.exec(QStringLiteral("PRAGMA synchronous=FULL;"));
        if (mode == Database::Mode::ExclusiveReadWrite) {
            // Takes the write lock and, in exclusive locking mode, keeps it
            // until the connection closes.
            db.exec(QStringLiteral("BEGIN EXCLUSIVE;"));
        }
    } catch (const DbError& e) {
        throw DbError(e.code(), openFailure(path, e.code(), e.message(), sqlite3_system_errno(raw), key.isPassword()));
    }
    if (mode == Database::Mode::ExclusiveReadWrite) {
        // Proves that saving can work: changing a page creates the rollback
        // journal beside the file, which fails when the folder is read-only.
        // Nothing is changed: the transaction is rolled back. In exclusive
        // locking mode the journal then stays open until the connection
        // closes, so saving no longer depends on the folder. A disk that is
        // full right now does not keep the user from reading; saving will
        // say so.
        try {
            db.exec(QStringLiteral("PRAGMA user_version = 0;"));
        } catch (const DbError& e) {
            if ((e.code() & 0xff) != SQLITE_FULL)
                throw DbError(e.code(), journalFailure(path, e.message(), sqlite3_system_errno(raw)));
        }
        try {
            if (!sqlite3_get_autocommit(raw))
                db.exec(QStringLiteral("ROLLBACK;"));
        } catch (const DbError& e) {
            throw DbError(e.code(), openFailure(path, e.code(), e.message(), sqlite3_system_errno(raw)));
        }
    }
    if (handle)
        *handle = raw;
    return db;
}

void SqlCipherConnection::throwError(int code) const { throw DbError(code, engineMessage(m_db, code)); }

void SqlCipherConnection::exec(const QString& sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString message = err ? QString::fromUtf8(err) : engineMessage(m_db, rc);
        sqlite3_free(err);
        throw DbError(rc, message);
    }
}

std::unique_ptr<Cursor> SqlCipherConnection::prepare(const QString& sql, bool)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        throwError(rc);
    return std::make_unique<SqlCipherCursor>(m_db, stmt);
}

std::unique_ptr<Cursor> SqlCipherConnection::prepareInsert(const QString& sql, const QString&, bool keep)
{
    // The engine numbers the row itself; the identity column is its alias.
    return prepare(sql, keep);
}

void SqlCipherConnection::begin() { exec(QStringLiteral("BEGIN IMMEDIATE;")); }

void SqlCipherConnection::commit() { exec(QStringLiteral("COMMIT;")); }

void SqlCipherConnection::rollback() noexcept
{
    // The engine may have rolled back already (e.g. after a full disk).
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

int SqlCipherConnection::changes() const { return sqlite3_changes(m_db); }

namespace {

// The first bytes of a rollback journal that still holds a transaction to be
// rolled back. A journal whose transaction ended starts with zeros, or is
// empty or gone.
constexpr unsigned char JournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// The engine's open file of the database (SQLITE_FCNTL_FILE_POINTER) or of
// its journal (SQLITE_FCNTL_JOURNAL_POINTER); null when there is none.
sqlite3_file* openFileOf(sqlite3* db, int op)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", op, &file) != SQLITE_OK || !file || !file->pMethods)
        return nullptr;
    return file;
}

} // namespace

bool SqlCipherConnection::inTransaction() const { return !sqlite3_get_autocommit(m_db); }

qint64 SqlCipherConnection::fileSize()
{
    sqlite3_file* file = openFileOf(m_db, SQLITE_FCNTL_FILE_POINTER);
    sqlite3_int64 size = 0;
    if (!file || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return -1;
    return size;
}

bool SqlCipherConnection::read(char* data, int size, qint64 offset)
{
    sqlite3_file* file = openFileOf(m_db, SQLITE_FCNTL_FILE_POINTER);
    return file && file->pMethods->xRead(file, data, size, offset) == SQLITE_OK;
}

DatabaseFile::Journal SqlCipherConnection::journal()
{
    sqlite3_file* journal = openFileOf(m_db, SQLITE_FCNTL_JOURNAL_POINTER);
    if (!journal)
        return Journal::Settled;
    sqlite3_int64 journalSize = 0;
    unsigned char head[sizeof JournalMagic] = {};
    if (journal->pMethods->xFileSize(journal, &journalSize) != SQLITE_OK)
        return Journal::Unreadable;
    if (journalSize >= qint64(sizeof head) &&
        (journal->pMethods->xRead(journal, head, int(sizeof head), 0) != SQLITE_OK ||
         std::memcmp(head, JournalMagic, sizeof head) == 0))
        return Journal::HoldsTransaction;
    return Journal::Settled;
}

void SqlCipherConnection::exportTo(const QString& path, const DatabaseKey& key)
{
    if (!sqlite3_get_autocommit(m_db))
        throw DbError(SQLITE_MISUSE, QStringLiteral("A save is under way."));
    // Bound, so that neither the path nor the key is part of a statement's
    // text, which the engine may repeat in a message.
    sqlite3_stmt* attach = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "ATTACH DATABASE ?1 AS velarin_export KEY ?2;", -1, &attach, nullptr);
    if (rc != SQLITE_OK)
        throwError(rc);
    {
        const QByteArray file = path.toUtf8();
        const SecretBytes engineKey = key.engineKey();
        sqlite3_bind_text(attach, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(attach, 2, engineKey.chars(), int(engineKey.size()), SQLITE_STATIC);
        rc = sqlite3_step(attach);
        sqlite3_finalize(attach);
    }
    if (rc != SQLITE_DONE)
        throwError(rc);
    try {
        if (const int format = setFileFormat(m_db, "velarin_export"); format != SQLITE_OK)
            throwError(format);
        // The new file counts only once it is complete and flushed as a
        // whole (Rekey): no journal, no flush of each step.
        exec(QStringLiteral("PRAGMA velarin_export.journal_mode = OFF; PRAGMA velarin_export.synchronous = OFF;"));
        // The export copies tables, indexes and rows, not the header's
        // version number (SQLCipher 3.4).
        sqlite3_stmt* version = nullptr;
        rc = sqlite3_prepare_v2(m_db, "PRAGMA main.user_version;", -1, &version, nullptr);
        if (rc != SQLITE_OK)
            throwError(rc);
        const int userVersion = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : 0;
        sqlite3_finalize(version);
        exec(QStringLiteral("PRAGMA velarin_export.user_version = %1;").arg(userVersion));
        exec(QStringLiteral("SELECT sqlcipher_export('velarin_export');"));
        exec(QStringLiteral("DETACH DATABASE velarin_export;"));
    } catch (const DbError&) {
        sqlite3_exec(m_db, "DETACH DATABASE velarin_export;", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace velarin
