#include "store/engine/Statement.h"

#include "store/engine/Connection.h"

#include <utility>

namespace velarin {

Statement::Statement(std::unique_ptr<Cursor> cursor) : m_cursor(std::move(cursor)) {}

Statement::Statement(Statement&& other) noexcept = default;

Statement& Statement::operator=(Statement&& other) noexcept = default;

Statement::~Statement() = default;

Statement& Statement::bind(int index, int value)
{
    m_cursor->bindInt64(index, value);
    return *this;
}

Statement& Statement::bind(int index, qint64 value)
{
    m_cursor->bindInt64(index, value);
    return *this;
}

Statement& Statement::bind(int index, bool value)
{
    m_cursor->bindBool(index, value);
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    m_cursor->bindDouble(index, value);
    return *this;
}

Statement& Statement::bind(int index, const QString& value)
{
    m_cursor->bindText(index, value.toUtf8());
    return *this;
}

Statement& Statement::bind(int index, const QDate& value)
{
    if (!value.isValid())
        return bindNull(index);
    return bind(index, value.toString(QStringLiteral("yyyy-MM-dd")));
}

Statement& Statement::bind(int index, const QDateTime& value)
{
    if (!value.isValid())
        return bindNull(index);
    return bind(index, value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

Statement& Statement::bindNull(int index)
{
    m_cursor->bindNull(index);
    return *this;
}

bool Statement::step() { return m_cursor->step(); }

void Statement::run()
{
    while (step()) {
    }
}

qint64 Statement::runInsert()
{
    run();
    return m_cursor->insertedId();
}

void Statement::reset() { m_cursor->reset(); }

int Statement::columnCount() const { return m_cursor->columnCount(); }

QString Statement::columnName(int column) const { return m_cursor->columnName(column); }

int Statement::columnIndex(const QString& name) const
{
    if (m_columns.isEmpty()) {
        const int n = columnCount();
        for (int i = 0; i < n; ++i)
            m_columns.insert(columnName(i).toLower(), i);
    }
    return m_columns.value(name.toLower(), -1);
}

bool Statement::isNull(int column) const { return m_cursor->isNull(column); }

qint64 Statement::int64(int column) const { return m_cursor->int64(column); }

int Statement::int32(int column) const { return int(m_cursor->int64(column)); }

double Statement::real(int column) const { return m_cursor->real(column); }

QString Statement::text(int column) const { return m_cursor->text(column); }

bool Statement::holdsText(int column) const { return m_cursor->holdsText(column); }

QDate Statement::date(int column) const
{
    if (isNull(column))
        return {};
    return QDate::fromString(text(column).left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime Statement::dateTime(int column) const
{
    if (isNull(column))
        return {};
    // "yyyy-MM-dd HH:mm:ss" with a fraction of a second of any length, or none.
    const QString t = text(column);
    const QDate day = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(t.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid())
        return {};
    int ms = 0;
    if (t.size() > 20 && t[19] == u'.') {
        const QString fraction = (t.mid(20, 3) + QStringLiteral("00")).left(3);
        ms = fraction.toInt();
    }
    return QDateTime(day, time.addMSecs(ms));
}

} // namespace velarin
