#pragma once

#include "store/engine/Database.h"
#include "util/InstallSettings.h"

#include <QFileDevice>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace velarin::test {

// A temporary program folder laid out as the installer does: the
// installation settings and a fresh database made from the program's schema.
//
// The engine is the local encrypted file unless the environment variable
// VELARIN_TEST_ENGINE is "postgresql": then the database is a new one on the
// throwaway server that VELARIN_TEST_SERVER describes (the server.cfg of
// scripts/test-postgresql), made by its owner as velarin-createdb makes it,
// with the program's rights granted to the program's user, who is the one
// the installation settings name (over TLS, the server's certificate
// verified). The database is dropped again at the end.
class TestInstall
{
public:
    // `withDatabase` false leaves the folder without a database file; on the
    // server it leaves the database empty, without tables.
    explicit TestInstall(bool withDatabase = true);
    ~TestInstall();
    TestInstall(const TestInstall&) = delete;
    TestInstall& operator=(const TestInstall&) = delete;

    // True when the tests run against the server (VELARIN_TEST_ENGINE).
    static bool serverEngine();

    QString dir() const { return m_dir.path(); }
    QString path(const QString& name) const;
    QString settingsFile() const { return path(QStringLiteral("installation.cfg")); }
    QString databaseFile() const { return path(QStringLiteral("velarin.dat")); }
    QString password() const;
    InstallSettings settings() const;
    // The database on the server; empty for the local file.
    const QString& serverDatabase() const { return m_serverDatabase; }

    // Creates an encrypted database with the program's schema at `file`.
    static void createDatabase(const QString& file, const QString& password);
    // As createDatabase(), with the schema of the versions before the mark of
    // the rows that store a date left out as no value (DateStorage).
    static void createOlderDatabase(const QString& file, const QString& password);
    // Opens the install's database as the program does (for exclusive use
    // when it is the local file).
    Database open() const;

    // Makes the engine refuse every `operation` ("INSERT" or "DELETE") on
    // `table` with `message`, until allow(): on the local file for the
    // connection `db` (no other can exist), on the server for everyone.
    void refuse(Database& db, const QString& table, const QString& operation, const QString& message) const;
    void allow(Database& db, const QString& table, const QString& operation) const;

    // Server only: a superuser's connection to the install's database, for
    // what the program's user may not do.
    Database openAsAdministrator() const;
    // Server only: the server settings of one of the throwaway server's
    // roles ("Admin", "Owner" or "Program") for `database`.
    static ServerSettings serverRole(const QString& role, const QString& database);

private:
    QTemporaryDir m_dir;
    QString m_serverDatabase;
};

// Writes `text` to `file` (creating folders); fails the test when it cannot.
void writeFile(const QString& file, const QByteArray& text);
// The same, and gives the file `permissions`.
void writeFile(const QString& file, const QByteArray& text, QFileDevice::Permissions permissions);
// The SHA-256 of the bytes of `file`; empty when it cannot be read.
QByteArray fileDigest(const QString& file);

} // namespace velarin::test
