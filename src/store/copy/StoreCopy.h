#pragma once

#include <QByteArray>
#include <QString>

namespace velarin {

class Database;

// Copying a school's data between two databases of the program, on either
// engine: the local file to a server and back. Every group, applicant and
// stored application is copied with its identifier, exactly as stored.
namespace StoreCopy {

// What a database holds: the rows of each table, and one digest of every
// row's every value (in order of their identifiers, independent of the
// engine). Two databases with equal contents have equal digests.
struct Contents
{
    int groups = 0;
    int applicants = 0;
    int applications = 0;
    QByteArray digest; // SHA-256, hex

    bool operator==(const Contents&) const = default;
    QString describe() const;
};

Contents contents(Database& db);

// Copies everything from `from` into `to`, whose three tables must be empty,
// in one transaction of `to`, then reads `to` back within that transaction
// and commits only when its contents equal those of `from`. The next
// identifiers `to` hands out are past every one `from` has handed out.
// Returns the contents. Throws DbError, with `to` unchanged, when `to` is not
// empty, a value cannot be stored there as it is, or the copy reads back
// differently.
Contents copy(Database& from, Database& to);

} // namespace StoreCopy

} // namespace velarin
