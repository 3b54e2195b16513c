#pragma once

#include "record/logbook/LogbookColumn.h"
#include "record/logbook/LogbookFlight.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <vector>

namespace velarin {

// The flights of a logbook export, read from the file's bytes.
//
// The file is CSV (comma or semicolon separated, UTF-8 with or without a
// byte-order mark, otherwise Windows Latin-1) laid out either as one table
// with a header row, or as ForeFlight lays out its logbook: a row "Aircraft
// Table", the aircraft table's header and rows, a row "Flights Table", the
// flights table's header and rows; a flight takes its category, class and
// equipment type from the aircraft of its identifier.
//
// Columns are recognised by name (LogbookColumn::recognise, the user's
// mapping first). Times and counts that do not read (LogbookCell) are
// refused: read() throws LogbookError naming the row, the column and the
// text, and gives no flights at all.
class Logbook
{
public:
    // Longest file read.
    static constexpr qsizetype MaxFileBytes = 32 << 20;

    static Logbook read(const QByteArray& bytes, const LogbookColumn::Mapping& mapping = {});
    // Reads the file at `path`; a file that cannot be opened or is larger
    // than MaxFileBytes is refused with LogbookError.
    static Logbook readFile(const QString& path, const LogbookColumn::Mapping& mapping = {});

    // Every flight, in the file's order (rows that hold nothing skipped).
    const std::vector<LogbookFlight>& flights() const { return m_flights; }
    // The flights table's column names the import does not use, as the file
    // writes them, each once.
    const QStringList& unusedColumns() const { return m_unusedColumns; }
    // The flights table's column names as the file writes them.
    const QStringList& columnNames() const { return m_columnNames; }
    // Whether the file has a column of that quantity (a launch column
    // missing leaves its box empty rather than 0).
    bool hasColumn(LogbookColumn::Quantity q) const;
    // The earliest and latest date of a flight; invalid when no date reads.
    QDate firstDate() const { return m_first; }
    QDate lastDate() const { return m_last; }

private:
    std::vector<LogbookFlight> m_flights;
    QStringList m_unusedColumns;
    QStringList m_columnNames;
    QList<LogbookColumn::Quantity> m_present;
    QDate m_first, m_last;
};

} // namespace velarin
