#pragma once

namespace velarin {

class Database;

// BEGIN on construction, ROLLBACK on destruction unless commit() ran.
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

} // namespace velarin
