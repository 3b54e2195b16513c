#pragma once

#include <QString>

#include <stdexcept>

namespace velarin {

// A failure reported by the database engine, with the engine's result code
// and message. Windows catch it in their event handlers and show `message()`.
class DbError : public std::runtime_error
{
public:
    DbError(int code, const QString& message);

    int code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    int m_code;
    QString m_message;
};

} // namespace velarin
