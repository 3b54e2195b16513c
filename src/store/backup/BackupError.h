#pragma once

#include <QString>

#include <stdexcept>

namespace velarin {

// A backup or a restore that did not happen, with a message for the user
// that names the file and the reason. The program's database is unchanged
// and in use whenever this is thrown, unless connectionLost() says otherwise.
class BackupError : public std::runtime_error
{
public:
    explicit BackupError(const QString& message, bool connectionLost = false);

    const QString& message() const { return m_message; }
    // A restore could open neither the backup nor the previous database
    // again: the program has no database connection now.
    bool connectionLost() const { return m_connectionLost; }

private:
    QString m_message;
    bool m_connectionLost;
};

} // namespace velarin
