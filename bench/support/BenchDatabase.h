#pragma once

#include "record/cls8710.h"

#include <QByteArray>
#include <QString>

#include <sqlcipher/sqlite3.h>

namespace velarin {
class Database;
}

// The full database the store benchmarks run on: 10 000 applicants in 100
// groups with 10 stored applications each.
namespace velarin::bench {

constexpr int kApplicants = 10'000;
constexpr int kFormsPerApplicant = 10;
constexpr int kGroups = 100;

QString formTitle(int n);
// A filled-in application as the editor would save it.
cls8710 sampleRecord(int n);

// The INSERT of one full row, as plain SQL for the raw engine.
QByteArray rawInsertSql();
// Binds one full row with the engine's own calls.
void rawBindRow(sqlite3_stmt* st, int userId, const QByteArray& title, const QByteArray& edited, const cls8710& r);
// Throws the engine's error on `raw` when `rc` is not `expected`.
void rawCheck(sqlite3* raw, int rc, int expected = SQLITE_OK);

// Fills an empty database of the program's schema; `raw` is the engine's
// handle of `db` (SqlCipherConnection::open).
void fill(Database& db, sqlite3* raw);
// Creates the database at `path` from data/schema.sql, keyed with the key of
// data/installation.cfg, and fills it. Returns the key; empty (after saying
// why on standard error) when the source tree's files cannot be read.
QString createFullDatabase(const QString& path);

} // namespace velarin::bench
