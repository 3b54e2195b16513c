#pragma once

namespace velarin {

class Database;

// BEGIN on construction, ROLLBACK on destruction unless commit() ran. On a
// server the transaction is serializable: when another user's transaction
// gets in its way it fails with DbError::Kind::Retry, and runTransaction()
// runs it again.
class Transaction
{
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& m_db;
    bool m_open = true;
};

// Runs `body(Transaction&)` in a transaction, again from the start (a few
// times, after a short wait that grows each time, so that a desk saving
// again and again cannot keep winning) when another user's transaction got
// in its way. The body commits
// when it has done its work; a body that returns without committing is rolled
// back. Returns what the body returns.
template <class Body>
auto runTransaction(Database& db, Body&& body);

// The wait before attempt `attempt` + 1 of a transaction: a few
// milliseconds more each time, with some chance in it so that two desks do
// not meet again.
void waitBeforeRetry(int attempt);

} // namespace velarin

#include "store/engine/DbError.h"

namespace velarin {

template <class Body>
auto runTransaction(Database& db, Body&& body)
{
    constexpr int attempts = 20;
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction tx(db);
            return body(tx);
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Retry || attempt == attempts)
                throw;
        }
        waitBeforeRetry(attempt);
    }
}

} // namespace velarin
