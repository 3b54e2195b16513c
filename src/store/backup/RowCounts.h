#pragma once

#include <QtGlobal>

namespace velarin {

class Database;

// How many rows the program's three tables hold: what a backup is checked
// against, and what the user is shown before a restore.
struct RowCounts
{
    qint64 groups = 0;
    qint64 applicants = 0;
    qint64 applications = 0;

    // Counts the rows of GROUPS, USERS and 8710DATA. Throws DbError.
    static RowCounts read(Database& db);

    friend bool operator==(const RowCounts&, const RowCounts&) = default;
};

} // namespace velarin
