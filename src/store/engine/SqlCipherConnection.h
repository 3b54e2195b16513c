#pragma once

#include "store/engine/Connection.h"
#include "store/engine/Database.h"

struct sqlite3;

namespace velarin {

// A connection to an encrypted database file through SQLCipher.
class SqlCipherConnection final : public Connection
{
public:
    // Opens `path` keyed with `key`: the whole sequence of Database::open.
    static Database open(const QString& path, const QString& key, Database::Mode mode);

    SqlCipherConnection(sqlite3* db, QString path);
    ~SqlCipherConnection() override;
    SqlCipherConnection(const SqlCipherConnection&) = delete;
    SqlCipherConnection& operator=(const SqlCipherConnection&) = delete;

    void exec(const QString& sql) override;
    std::unique_ptr<Cursor> prepare(const QString& sql, bool keep) override;
    std::unique_ptr<Cursor> prepareInsert(const QString& sql, const QString& idColumn, bool keep) override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    int changes() const override;
    QString saveNumberColumn() const override { return QStringLiteral("rowid"); }
    QString describe() const override { return m_path; }
    sqlite3* sqliteHandle() const override { return m_db; }

    // Throws the engine's current error for `code`.
    [[noreturn]] void throwError(int code) const;

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

} // namespace velarin
