#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>

namespace velarin {

class Cursor;

// A prepared statement. Every value goes in as a bound parameter, written
// "?" in the statement text (1-based positions). Move-only.
class Statement
{
public:
    explicit Statement(std::unique_ptr<Cursor> cursor);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, int value);
    Statement& bind(int index, qint64 value);
    Statement& bind(int index, bool value);
    Statement& bind(int index, double value);
    Statement& bind(int index, const QString& value);
    // Stored as "yyyy-MM-dd", which reads back exactly and sorts in date order.
    Statement& bind(int index, const QDate& value);
    // Stored as "yyyy-MM-dd HH:mm:ss.zzz" (local time, as the clock gives it).
    Statement& bind(int index, const QDateTime& value);
    Statement& bindNull(int index);

    // Advances to the next row; false when there is none (the statement is done).
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Runs an INSERT made by Database::prepareInsert; returns the new row's identity.
    qint64 runInsert();
    void reset();

    int columnCount() const;
    // The position of a result column, letter case ignored; -1 when absent.
    int columnIndex(const QString& name) const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    int int32(int column) const;
    double real(int column) const;
    QString text(int column) const;
    // See Cursor::holdsText.
    bool holdsText(int column) const;
    // Invalid when the column holds no value or no readable date.
    QDate date(int column) const;
    // Invalid when the column holds no value or no readable date and time.
    QDateTime dateTime(int column) const;

private:
    std::unique_ptr<Cursor> m_cursor;
    mutable QHash<QString, int> m_columns;
};

} // namespace velarin
