#pragma once

#include "store/engine/DbError.h"

namespace velarin {

// A change of the database's key (Rekey) that did not complete. The file
// opens with one of the two keys, never neither; this says which.
class RekeyError : public DbError
{
public:
    enum class KeyInForce {
        Old, // the file is as it was
        New, // the file has the new key
    };

    RekeyError(KeyInForce inForce, bool connectionClosed, const QString& message)
        : DbError(Kind::Other, message), m_inForce(inForce), m_connectionClosed(connectionClosed)
    {
    }

    KeyInForce keyInForce() const { return m_inForce; }
    // The file could not be opened again after the attempt: the connection
    // is closed and the program must start again to use the database.
    bool connectionClosed() const { return m_connectionClosed; }

private:
    KeyInForce m_inForce;
    bool m_connectionClosed;
};

} // namespace velarin
