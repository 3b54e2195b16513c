#pragma once

#include <QString>

#include <stdexcept>

namespace velarin {

// A logbook file that cannot be read or totalled. `message()` is one line
// for the user; for a refused cell it names the row (the line of the file
// where the row starts), the column as the file names it and the cell's text.
// Nothing is filled from a file that gave one.
class LogbookError : public std::runtime_error
{
public:
    explicit LogbookError(const QString& message, int row = 0, const QString& column = {});

    const QString& message() const { return m_message; }
    // 0 when the error is not about one row.
    int row() const { return m_row; }
    // Empty when the error is not about one column.
    const QString& column() const { return m_column; }

private:
    QString m_message;
    int m_row = 0;
    QString m_column;
};

} // namespace velarin
