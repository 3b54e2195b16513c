#pragma once

#include <QString>
#include <QtGlobal>

namespace velarin {

class DatabaseKey;

// What only the local file engine can offer: its database file, read page by
// page through the connection's own handle of it, for a consistent copy
// (a backup). A server offers none of this (Connection::databaseFile() is
// null); its administrator backs up the data.
class DatabaseFile
{
public:
    // How the rollback journal beside the file stands.
    enum class Journal {
        Settled,          // none, or its transaction has ended
        HoldsTransaction, // a transaction still to be rolled back is in it
        Unreadable,
    };

    virtual ~DatabaseFile() = default;

    // The engine's rollback journal beside the database file `file`, and
    // what its name adds to the file's.
    static QString journalSuffix() { return QStringLiteral("-journal"); }
    static QString journalOf(const QString& file) { return file + journalSuffix(); }

    // True while a transaction is open on the connection (a save that has
    // not finished).
    virtual bool inTransaction() const = 0;
    // The size of the database file in bytes; -1 when it cannot be read.
    virtual qint64 fileSize() = 0;
    // Reads `size` bytes at `offset` of the database file into `data`, as
    // they are in the file (encrypted); false when they cannot be read.
    virtual bool read(char* data, int size, qint64 offset) = 0;
    virtual Journal journal() = 0;
    // Writes every table, index and row into the empty file `path` (which
    // exists, made with the permissions it is to have), keyed with `key`, in
    // the file format of the program. Not inside a transaction. Throws
    // DbError; what was written to `path` is then incomplete.
    virtual void exportTo(const QString& path, const DatabaseKey& key) = 0;
};

} // namespace velarin
