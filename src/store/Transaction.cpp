#include "store/Transaction.h"

#include "store/Database.h"

namespace velarin {

Transaction::Transaction(Database& db) : m_db(db) { m_db.exec(QStringLiteral("BEGIN IMMEDIATE;")); }

Transaction::~Transaction()
{
    if (m_open) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK;"));
        } catch (...) {
            // The engine has already rolled back (e.g. after a full disk).
        }
    }
}

void Transaction::commit()
{
    m_db.exec(QStringLiteral("COMMIT;"));
    m_open = false;
}

} // namespace velarin
