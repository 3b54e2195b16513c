#include "store/engine/Transaction.h"

#include "store/engine/Database.h"

#include <QRandomGenerator>
#include <QThread>

namespace velarin {

Transaction::Transaction(Database& db) : m_db(db) { m_db.begin(); }

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    m_db.commit();
    m_open = false;
}

void waitBeforeRetry(int attempt) { QThread::msleep(unsigned(5 * attempt + QRandomGenerator::global()->bounded(10))); }

} // namespace velarin
