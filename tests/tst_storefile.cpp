// The encrypted local file: the cipher is linked and used, a file that cannot
// be opened is refused with its path and the reason and is left untouched,
// and the program holds the file for exclusive use.
#include "store/catalogue/Roster.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "support/ExpectDbError.h"
#include "support/TestInstall.h"
#include "util/InstallSettings.h"
#include "util/TextUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace velarin;
using velarin::test::expectDbError;
using velarin::test::TestInstall;
using velarin::test::writeFile;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

struct ProcessResult
{
    int exitCode = -1;
    QString output;
};

ProcessResult runProcess(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ProcessResult r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.output = QStringLiteral("(did not finish) ") + p.errorString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

// This test program run again as a second copy of the program: it opens the
// database file the way the program does and reports the outcome.
const char* const kOpenOption = "--open-database";

ProcessResult openFromSecondProcess(const TestInstall& install, const QStringList& prefix = {})
{
    QStringList args = {QCoreApplication::applicationFilePath(), QString::fromLatin1(kOpenOption),
                        install.databaseFile(), install.settingsFile()};
    if (prefix.isEmpty())
        return runProcess(args.takeFirst(), args);
    return runProcess(prefix.first(), prefix.mid(1) + args);
}

int openAsSecondCopy(const char* databaseFile, const char* settingsFile)
{
    try {
        Database db = Database::open(QString::fromLocal8Bit(databaseFile),
                                     InstallSettings::read(QString::fromLocal8Bit(settingsFile)).databasePassword);
        std::printf("opened, %d groups\n", int(Roster::groups(db).size()));
        return 0;
    } catch (const DbError& e) {
        std::printf("%s\n", qPrintable(e.message()));
        return 3;
    }
}
} // namespace

class TestStoreFile : public QObject
{
    Q_OBJECT

private slots:
    void cipherIsLinkedAndUsed();
    void openFailures_data();
    void openFailures();
    void readOnlyFile();
    void exclusiveWithinProcess();
    void exclusiveAcrossProcesses();
};

void TestStoreFile::cipherIsLinkedAndUsed()
{
    QCOMPARE(QString::fromLatin1(sqlite3_libversion()), QStringLiteral("3.15.2"));
    TestInstall install;
    const QString marker = QStringLiteral("PlainTextMarker4711");
    {
        Database db = install.open();
        Roster::addGroup(db, marker);
    }
    const QByteArray bytes = fileBytes(install.databaseFile());
    QVERIFY(bytes.size() > 1024);
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QVERIFY(!bytes.contains(marker.toLatin1()));
    QVERIFY(!bytes.contains("GROUPTITLE"));

    // Only the key of the installation reads it.
    for (const QString& key : {QStringLiteral("quillberry"), QString(), install.password() + u'X'}) {
        const DbError e = expectDbError([&] { Database::open(install.databaseFile(), key); });
        QVERIFY2((e.code() & 0xff) == SQLITE_NOTADB, qPrintable(key + ": " + e.message()));
    }
    Database db = install.open();
    QCOMPARE(Roster::groups(db).size(), 1);
    QCOMPARE(Roster::groups(db).first().title, marker);
}

void TestStoreFile::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString unreadable = QStringLiteral("cannot be read with the password");
    const QString foreign = QStringLiteral("not a database of this program");
    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("wrong password") << "wrong password" << unreadable;
    QTest::newRow("text file") << "text file" << unreadable;
    QTest::newRow("random bytes") << "random bytes" << unreadable;
    QTest::newRow("unencrypted database") << "unencrypted database" << unreadable;
    QTest::newRow("damaged first page") << "damaged first page" << unreadable;
    QTest::newRow("empty file") << "empty file" << foreign;
    QTest::newRow("other tables") << "other tables" << foreign;
    QTest::newRow("column missing") << "column missing" << foreign;
    // A number in a text column would read back, but not compare or sort as
    // a number; a text in a date column would read as no date.
    QTest::newRow("height as text") << "height as text" << foreign + "|Height|TEXT";
    QTest::newRow("date as blob") << "date as blob" << foreign + "|PC_DATE|BLOB";
    QTest::newRow("hours as text") << "hours as text" << foreign + "|Glider_SOLO";
    QTest::newRow("title as integer") << "title as integer" << foreign + "|FormName";
}

void TestStoreFile::openFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestInstall install(false);
    const QString file = install.databaseFile();
    const QString key = install.password();

    if (kind == "wrong password") {
        TestInstall::createDatabase(file, QStringLiteral("NOT-THE-KEY"));
    } else if (kind == "text file") {
        writeFile(file, "[General]\nDataDirectory=/srv\n");
    } else if (kind == "random bytes") {
        QByteArray junk(8192, '\0');
        QRandomGenerator gen(42);
        gen.fillRange(reinterpret_cast<quint32*>(junk.data()), junk.size() / 4);
        writeFile(file, junk);
    } else if (kind == "unencrypted database") {
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        QCOMPARE(
            sqlite3_exec(raw, "CREATE TABLE GROUPS (GROUPID INTEGER, GROUPTITLE TEXT);", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(raw);
        QVERIFY(fileBytes(file).startsWith("SQLite format 3"));
    } else if (kind == "damaged first page") {
        TestInstall::createDatabase(file, key);
        QByteArray bytes = fileBytes(file);
        for (int i = 100; i < 140; ++i)
            bytes[i] = char(bytes[i] ^ 0x5a);
        writeFile(file, bytes);
    } else if (kind == "empty file") {
        writeFile(file, QByteArray());
    } else if (kind == "other tables") {
        Database db = Database::open(file, key, Database::Mode::Create);
        db.exec(QStringLiteral("CREATE TABLE notes (x TEXT);"));
    } else if (kind != "missing") {
        // The program's schema with one column of 8710DATA left out or
        // declared with a type that does not hold its values.
        static const QHash<QString, QPair<QString, QString>> changes = {
            {"column missing", {"    PC_NUMBER TEXT NOT NULL DEFAULT '',\n", ""}},
            {"height as text", {"Height SMALLINT NOT NULL DEFAULT 0", "Height TEXT NOT NULL DEFAULT ''"}},
            {"date as blob", {"PC_DATE DATE,", "PC_DATE BLOB,"}},
            {"hours as text", {"Glider_SOLO DOUBLE NOT NULL DEFAULT 0", "Glider_SOLO VARCHAR(20) NOT NULL DEFAULT 0"}},
            {"title as integer", {"FormName VARCHAR(130)", "FormName INTEGER"}},
        };
        Database db = Database::open(file, key, Database::Mode::Create);
        QString schema = QString::fromUtf8(fileBytes(QStringLiteral(VELARIN_SOURCE_DIR "/data/schema.sql")));
        const QString before = schema;
        schema.replace(changes.value(kind).first, changes.value(kind).second);
        QVERIFY(schema != before);
        db.exec(schema);
        if (kind == "column missing")
            reason += QStringLiteral("|PC_NUMBER");
    }

    const bool existed = QFileInfo::exists(file);
    const QByteArray before = fileBytes(file);
    const DbError e = expectDbError([&] { Database::open(file, key); });
    QVERIFY2(e.message().contains(file), qPrintable(e.message()));
    for (const QString& part : reason.split(u'|'))
        QVERIFY2(e.message().contains(part), qPrintable(e.message()));

    // Nothing was created or changed, and nothing was left behind.
    QCOMPARE(QFileInfo::exists(file), existed);
    QCOMPARE(fileBytes(file), before);
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-journal")));
}

void TestStoreFile::readOnlyFile()
{
    TestInstall install;
    const QString file = install.databaseFile();
    const QByteArray before = fileBytes(file);
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    QString message;
    if (::geteuid() != 0) {
        message = expectDbError([&] { install.open(); }).message();
    } else {
        // Permissions do not bind the superuser: open it as an unprivileged
        // user from a second process.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("running as root without setpriv");
        QVERIFY(QFile::setPermissions(install.dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(install.settingsFile(), QFile::ReadOwner | QFile::ReadOther));
        const ProcessResult r =
            openFromSecondProcess(install, {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                            QStringLiteral("--clear-groups")});
        if (r.output.contains(QStringLiteral("Permission denied")) && r.exitCode != 3)
            QSKIP("the test program cannot be run by an unprivileged user here");
        QCOMPARE(r.exitCode, 3);
        message = r.output;
    }
    QVERIFY2(message.contains(file), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("read-only")), qPrintable(message));
    QCOMPARE(fileBytes(file), before);
}

void TestStoreFile::exclusiveWithinProcess()
{
    TestInstall install;
    Database first = install.open();
    const qint32 group = Roster::addGroup(first, QStringLiteral("Held"));

    const DbError e = expectDbError([&] { install.open(); });
    QCOMPARE(e.code() & 0xff, SQLITE_BUSY);
    QVERIFY2(e.message().contains(install.databaseFile()), qPrintable(e.message()));
    QVERIFY2(e.message().contains(QStringLiteral("in use by another program")), qPrintable(e.message()));

    // The first connection is undisturbed.
    Roster::addApplicant(first, QStringLiteral("Ann"), QString(), QStringLiteral("Lee"), group);
    QCOMPARE(Roster::membersOfGroup(first, group).size(), 1);
}

void TestStoreFile::exclusiveAcrossProcesses()
{
    TestInstall install;
    const QString sqlcipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    const QStringList shellArgs = {QStringLiteral("-cmd"),
                                   QStringLiteral("PRAGMA key='%1';").arg(FixQuotes(install.password())),
                                   install.databaseFile(), QStringLiteral("SELECT count(*) FROM GROUPS;")};
    {
        Database first = install.open();
        Roster::addGroup(first, QStringLiteral("One"));

        const ProcessResult copy = openFromSecondProcess(install);
        QCOMPARE(copy.exitCode, 3);
        QVERIFY2(copy.output.contains(install.databaseFile()), qPrintable(copy.output));
        QVERIFY2(copy.output.contains(QStringLiteral("database is locked")), qPrintable(copy.output));

        if (!sqlcipher.isEmpty()) {
            const ProcessResult shell = runProcess(sqlcipher, shellArgs);
            QVERIFY2(shell.output.contains(QStringLiteral("database is locked")), qPrintable(shell.output));
        }
        Roster::addGroup(first, QStringLiteral("Two"));
        QCOMPARE(Roster::groups(first).size(), 2);
    }
    // Released when the connection closes.
    const ProcessResult copy = openFromSecondProcess(install);
    QCOMPARE(copy.exitCode, 0);
    QVERIFY2(copy.output.contains(QStringLiteral("opened, 2 groups")), qPrintable(copy.output));
    if (sqlcipher.isEmpty())
        QSKIP("no sqlcipher shell on this machine");
    const ProcessResult shell = runProcess(sqlcipher, shellArgs);
    QCOMPARE(shell.output.trimmed(), QStringLiteral("2"));
}

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], kOpenOption) == 0)
        return openAsSecondCopy(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestStoreFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storefile.moc"
