#pragma once

#include "store/Database.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace velarin::test {

// A temporary program folder laid out as the installer does: the
// installation settings and a fresh database file made from data/schema.sql.
class TestInstall
{
public:
    // `withDatabase` false leaves the folder without a database file.
    explicit TestInstall(bool withDatabase = true);

    QString dir() const { return m_dir.path(); }
    QString path(const QString& name) const;
    QString settingsFile() const { return path(QStringLiteral("installation.cfg")); }
    QString databaseFile() const { return path(QStringLiteral("velarin.dat")); }
    QString password() const;

    // Creates an encrypted database with the program's schema at `file`.
    static void createDatabase(const QString& file, const QString& password);
    // Opens the install's database for exclusive use (as the program does).
    Database open() const;

private:
    QTemporaryDir m_dir;
};

// Writes `text` to `file` (creating folders); fails the test when it cannot.
void writeFile(const QString& file, const QByteArray& text);

} // namespace velarin::test
