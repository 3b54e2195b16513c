#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace velarin {

class DatabaseFile;

// The engine's half of a prepared statement, behind Statement. Parameters
// are numbered from 1; columns from 0.
class Cursor
{
public:
    virtual ~Cursor() = default;

    virtual void bindNull(int index) = 0;
    virtual void bindInt64(int index, qint64 value) = 0;
    virtual void bindBool(int index, bool value) = 0;
    virtual void bindDouble(int index, double value) = 0;
    virtual void bindText(int index, const QByteArray& utf8) = 0;

    // Runs the statement the first time, then advances; false when there is
    // no further row.
    virtual bool step() = 0;
    // Back to before the first step, with every parameter cleared.
    virtual void reset() = 0;
    // The new row's identity after an INSERT made by Connection::prepareInsert.
    virtual qint64 insertedId() = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    virtual qint64 int64(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual QString text(int column) const = 0;
    // True when the column holds text that text() gives back exactly: not
    // nothing, not bytes that are no valid text (which another program may
    // have written). A server only keeps valid text.
    virtual bool holdsText(int column) const { return !isNull(column); }
};

// The engine's half of a database connection, behind Database. Every
// difference between the engines lives below this line: the engine's calls,
// its statement text for transactions, how an INSERT reports the new row's
// identity and how failures are reported.
class Connection
{
public:
    virtual ~Connection() = default;

    // Runs statements without parameters (schema, settings).
    virtual void exec(const QString& sql) = 0;
    // `sql` uses "?" for every parameter. A kept statement is prepared once
    // for the life of the connection.
    virtual std::unique_ptr<Cursor> prepare(const QString& sql, bool keep) = 0;
    // An INSERT whose run gives the identity the engine assigns to
    // `idColumn` (Cursor::insertedId).
    virtual std::unique_ptr<Cursor> prepareInsert(const QString& sql, const QString& idColumn, bool keep) = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    // Never throws; afterwards no transaction is open.
    virtual void rollback() noexcept = 0;

    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual int changes() const = 0;
    // The column that numbers the rows of 8710DATA in the order they were
    // written: a new row has a higher number than every row stored.
    virtual QString saveNumberColumn() const = 0;
    // What the connection is to, for messages: the file's path or the server.
    virtual QString describe() const = 0;
    // The local database file, for what only the file engine can do (a
    // consistent copy of its pages); null for a server.
    virtual DatabaseFile* databaseFile() { return nullptr; }
};

} // namespace velarin
