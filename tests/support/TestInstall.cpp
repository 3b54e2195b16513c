#include "support/TestInstall.h"

#include "store/catalogue/DateStorage.h"
#include "store/engine/DbError.h"
#include "store/engine/ServerSchema.h"
#include "store/engine/Statement.h"
#include "store/engine/Transaction.h"
#include "util/IniFile.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace velarin::test {

namespace {

QByteArray readSource(const QString& relative)
{
    QFile f(QStringLiteral(VELARIN_SOURCE_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + relative.toStdString());
    return f.readAll();
}

QString serverFile()
{
    const QString file = qEnvironmentVariable("VELARIN_TEST_SERVER");
    if (file.isEmpty() || !QFileInfo::exists(file))
        throw std::runtime_error("VELARIN_TEST_ENGINE is postgresql, but VELARIN_TEST_SERVER names no server.cfg "
                                 "of scripts/test-postgresql");
    return file;
}

QString serverValue(const char* key)
{
    return ReadIniString(serverFile(), QStringLiteral("Server"), QLatin1String(key), QString());
}

// Runs `body` on a superuser's connection to `database`, turning a failure
// into an exception the test reports.
template <class Body>
void asAdministrator(const QString& database, Body&& body)
{
    try {
        Database db =
            Database::connect(TestInstall::serverRole(QStringLiteral("Admin"), database), Database::Mode::Create);
        body(db);
    } catch (const DbError& e) {
        throw std::runtime_error("test server: " + e.message().toStdString());
    }
}

QString quoted(const QString& identifier)
{
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

void writeFile(const QString& file, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

void writeFile(const QString& file, const QByteArray& text, QFileDevice::Permissions permissions)
{
    writeFile(file, text);
    if (!QFile::setPermissions(file, permissions))
        throw std::runtime_error("cannot set the permissions of " + file.toStdString());
}

QByteArray fileDigest(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool TestInstall::serverEngine() { return qEnvironmentVariable("VELARIN_TEST_ENGINE") == QLatin1String("postgresql"); }

ServerSettings TestInstall::serverRole(const QString& role, const QString& database)
{
    ServerSettings s;
    s.host = serverValue("Host");
    s.port = serverValue("Port");
    s.name = database;
    s.user = serverValue((role + QStringLiteral("User")).toLatin1().constData());
    s.password = serverValue((role + QStringLiteral("Password")).toLatin1().constData());
    s.sslMode = QStringLiteral("verify-full");
    s.sslRootCert = serverValue("RootCert");
    return s;
}

TestInstall::TestInstall(bool withDatabase)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    QByteArray settings = readSource(QStringLiteral("data/installation.cfg"));
    if (!serverEngine()) {
        writeFile(settingsFile(), settings);
        if (withDatabase)
            createDatabase(databaseFile(), password());
        return;
    }

    // A database of its own on the server, made as an installer makes it.
    static QAtomicInt counter;
    m_serverDatabase =
        QStringLiteral("velarin_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
    const ServerSettings owner = serverRole(QStringLiteral("Owner"), m_serverDatabase);
    asAdministrator(QStringLiteral("postgres"), [&](Database& db) {
        db.exec(QStringLiteral("CREATE DATABASE %1 OWNER %2;").arg(quoted(m_serverDatabase), quoted(owner.user)));
    });
    const ServerSettings program = serverRole(QStringLiteral("Program"), m_serverDatabase);
    if (withDatabase) {
        try {
            Database db = Database::connect(owner, Database::Mode::Create);
            ServerSchema::create(db, program.user);
        } catch (const DbError& e) {
            throw std::runtime_error("test server: " + e.message().toStdString());
        }
    }
    const qsizetype links = settings.indexOf("[Links]");
    QByteArray text = "; velarin installation settings of a test: the database is on a server.\n[Database]\n";
    text += "Engine=postgresql\nHost=" + program.host.toUtf8() + "\nPort=" + program.port.toUtf8() +
            "\nName=" + program.name.toUtf8() + "\nUser=" + program.user.toUtf8() +
            "\nPassword=" + program.password.toUtf8() + "\nSslMode=" + program.sslMode.toUtf8() +
            "\nSslRootCert=" + program.sslRootCert.toUtf8() + "\n\n";
    text += settings.mid(links);
    writeFile(settingsFile(), text);
}

TestInstall::~TestInstall()
{
    if (m_serverDatabase.isEmpty())
        return;
    try {
        asAdministrator(QStringLiteral("postgres"), [&](Database& db) {
            db.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE);").arg(quoted(m_serverDatabase)));
        });
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
}

QString TestInstall::path(const QString& name) const { return m_dir.filePath(name); }

QString TestInstall::password() const { return InstallSettings::read(settingsFile()).databasePassword; }

InstallSettings TestInstall::settings() const { return InstallSettings::read(settingsFile()); }

void TestInstall::createDatabase(const QString& file, const QString& password)
{
    const QString schema = QString::fromUtf8(readSource(QStringLiteral("data/schema.sql")));
    Database db = Database::open(file, password, Database::Mode::Create);
    Transaction tx(db);
    db.exec(schema);
    tx.commit();
}

void TestInstall::createOlderDatabase(const QString& file, const QString& password)
{
    QString schema = QString::fromUtf8(readSource(QStringLiteral("data/schema.sql")));
    const QRegularExpression mark(
        QStringLiteral(",\\s*(--[^\\n]*\\n\\s*)*%1[^\\n]*").arg(QRegularExpression::escape(DateStorage::markColumn())));
    if (!schema.contains(mark))
        throw std::runtime_error("data/schema.sql: no mark column to leave out");
    schema.remove(mark);
    Database db = Database::open(file, password, Database::Mode::Create);
    Transaction tx(db);
    db.exec(schema);
    tx.commit();
}

Database TestInstall::open() const { return Database::open(settings(), databaseFile()); }

Database TestInstall::openAsAdministrator() const
{
    if (m_serverDatabase.isEmpty())
        throw std::runtime_error("the local file has no administrator's connection");
    return Database::connect(serverRole(QStringLiteral("Admin"), m_serverDatabase), Database::Mode::Create);
}

void TestInstall::refuse(Database& db, const QString& table, const QString& operation, const QString& message) const
{
    const QString name = QStringLiteral("refuse_%1_%2").arg(operation, table).toLower();
    if (m_serverDatabase.isEmpty()) {
        db.exec(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON \"%3\" BEGIN SELECT RAISE(ABORT, '%4'); END;")
                    .arg(name, operation, table, QString(message).replace(u'\'', QStringLiteral("''"))));
        return;
    }
    const QString target = table.front().isDigit() ? quoted(table) : table;
    Database admin = openAsAdministrator();
    admin.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                              "'%2'; END $$; CREATE TRIGGER %1 BEFORE %3 ON %4 FOR EACH ROW EXECUTE FUNCTION %1();")
                   .arg(name, QString(message).replace(u'\'', QStringLiteral("''")), operation, target));
}

void TestInstall::allow(Database& db, const QString& table, const QString& operation) const
{
    const QString name = QStringLiteral("refuse_%1_%2").arg(operation, table).toLower();
    if (m_serverDatabase.isEmpty()) {
        db.exec(QStringLiteral("DROP TRIGGER %1;").arg(name));
        return;
    }
    const QString target = table.front().isDigit() ? quoted(table) : table;
    Database admin = openAsAdministrator();
    admin.exec(QStringLiteral("DROP TRIGGER %1 ON %2; DROP FUNCTION %1();").arg(name, target));
}

} // namespace velarin::test
