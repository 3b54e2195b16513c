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
    enum class Cause {
        Other,
        // A restore could open neither the backup nor the previous database
        // again: the program has no database connection now.
        ConnectionLost,
        // The program's own database is damaged: pages of it cannot be read
        // or the engine's integrity check finds faults in it.
        DatabaseDamaged,
    };

    explicit BackupError(const QString& message, bool connectionLost = false);
    BackupError(const QString& message, Cause cause);

    const QString& message() const { return m_message; }
    Cause cause() const { return m_cause; }
    bool connectionLost() const { return m_cause == Cause::ConnectionLost; }
    bool databaseDamaged() const { return m_cause == Cause::DatabaseDamaged; }

private:
    QString m_message;
    Cause m_cause;
};

} // namespace velarin
