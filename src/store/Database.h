#pragma once

#include <QHash>
#include <QString>

#include <memory>

struct sqlite3;

namespace velarin {

class Statement;

// One connection to an encrypted database file. Move-only; closes on
// destruction.
class Database
{
public:
    enum class Mode {
        // The program's own connection: the file must exist; read-write; held
        // for exclusive use for the life of the connection.
        ExclusiveReadWrite,
        // For the installer: creates the file when it does not exist.
        Create,
        // For looking at a copy (a backup): the file must exist and be a
        // database of the program; nothing is written and nothing is locked
        // beyond the reads themselves.
        ReadOnly,
    };

    // Opens `path` keyed with `key` and checks that the key reads the file.
    // Throws DbError with a message naming the file and the reason (missing,
    // held by another program, wrong key or not a database, not a database
    // of this program, read-only, damaged). The file is never modified then.
    static Database open(const QString& path, const QString& key, Mode mode = Mode::ExclusiveReadWrite);

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Runs one or more statements without parameters (schema, pragmas).
    void exec(const QString& sql);
    Statement prepare(const QString& sql);
    // A prepared statement kept for the life of the connection, for the
    // statements of a save, which run often and are long. It comes back
    // reset and without bindings; the caller runs it to the end before
    // asking for it again.
    Statement& cached(const QString& sql);
    qint64 lastInsertRowId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Throws the engine's current error for `code`.
    [[noreturn]] void throwError(int code) const;

private:
    Database(sqlite3* db, QString path);
    void close();

    sqlite3* m_db = nullptr;
    QString m_path;
    QHash<QString, std::shared_ptr<Statement>> m_cache;
};

} // namespace velarin
