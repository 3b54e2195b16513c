// The encrypted local file: the cipher is linked and used, the file has one
// format on every SQLCipher (SQLCipher 3.x's settings), a file that cannot be
// opened is refused with its path and the reason and is left untouched, and
// the program holds the file for exclusive use.
#include "record/cls8710.h"
#include "store/catalogue/DateStorage.h"
#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/Statement.h"
#include "store/engine/Transaction.h"
#include "support/ExpectDbError.h"
#include "support/SqlCipherShell.h"
#include "support/TestInstall.h"
#include "util/InstallSettings.h"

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
using velarin::test::SqlCipherShell;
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

// What `PRAGMA name;` answers; empty when it answers nothing (a setting the
// engine does not know).
QString pragmaValue(Database& db, const QString& name)
{
    Statement st = db.prepare(QStringLiteral("PRAGMA %1;").arg(name));
    return st.step() ? st.text(0) : QString();
}

QStringList groupTitles(Database& db)
{
    QStringList titles;
    for (const auto& group : Roster::groups(db))
        titles << group.title;
    return titles;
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
// This test program run again to make a new database file the way the
// program does, with a group named "PlainTextMarker4711".
const char* const kCreateOption = "--create-database";

int createAsProgram(const char* databaseFile, const char* settingsFile)
{
    // Which library answers: only SQLCipher knows its version setting.
    sqlite3* memory = nullptr;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_open(":memory:", &memory);
    sqlite3_prepare_v2(memory, "PRAGMA cipher_version;", -1, &stmt, nullptr);
    std::printf("cipher %d\n", stmt && sqlite3_step(stmt) == SQLITE_ROW ? 1 : 0);
    sqlite3_finalize(stmt);
    sqlite3_close(memory);
    try {
        Database db = Database::open(QString::fromLocal8Bit(databaseFile),
                                     InstallSettings::read(QString::fromLocal8Bit(settingsFile)).databasePassword,
                                     Database::Mode::Create);
        db.exec(QStringLiteral("CREATE TABLE notes (x TEXT); INSERT INTO notes VALUES ('PlainTextMarker4711');"));
        std::printf("created\n");
        return 0;
    } catch (const DbError& e) {
        std::printf("%s\n", qPrintable(e.message()));
        return 3;
    }
}

// The plain SQLite library of this machine, or empty.
QString plainSqliteLibrary()
{
    for (const QString& dir :
         {QStringLiteral("/usr/lib/x86_64-linux-gnu"), QStringLiteral("/usr/lib/aarch64-linux-gnu"),
          QStringLiteral("/usr/lib64"), QStringLiteral("/usr/lib")}) {
        const QString library = dir + QStringLiteral("/libsqlite3.so.0");
        if (QFileInfo::exists(library))
            return library;
    }
    return {};
}
} // namespace

class TestStoreFile : public QObject
{
    Q_OBJECT

private slots:
    void cipherIsLinkedAndUsed();
    void plainLibraryIsRefused_data();
    void plainLibraryIsRefused();
    void fileFormatSettings();
    void shellAndProgramShareTheFormat();
    void fileOfSqlCipher34Opens();
    void olderFileCopied();
    void olderFileUpgraded();
    void journalEmptiedAfterEachTransaction();
    void openFailures_data();
    void openFailures();
    void readOnlyFile();
    void exclusiveWithinProcess();
    void exclusiveAcrossProcesses();
};

void TestStoreFile::cipherIsLinkedAndUsed()
{
    TestInstall install;
    const QString marker = QStringLiteral("PlainTextMarker4711");
    {
        Database db = install.open();
        // Plain SQLite, linked ahead of SQLCipher, would not know the
        // setting, and would write the file in the clear.
        QVERIFY(!pragmaValue(db, QStringLiteral("cipher_version")).isEmpty());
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

void TestStoreFile::plainLibraryIsRefused_data()
{
    QTest::addColumn<bool>("plainFirst"); // the plain SQLite library found ahead of SQLCipher
    QTest::addColumn<bool>("existing");   // an existing database opened, or a new one made
    QTest::newRow("new file, SQLCipher") << false << false;
    QTest::newRow("new file, plain library first") << true << false;
    QTest::newRow("existing file, plain library first") << true << true;
}

// SQLCipher is a shared library: should the plain SQLite library be found
// first (here preloaded, as a library loaded ahead of it would be), the key
// would be ignored. The program refuses instead of writing in the clear.
void TestStoreFile::plainLibraryIsRefused()
{
    QFETCH(bool, plainFirst);
    QFETCH(bool, existing);
    const QString plain = plainSqliteLibrary();
    if (plainFirst && plain.isEmpty())
        QSKIP("no plain SQLite library (libsqlite3.so.0) on this machine");
    TestInstall install(existing);
    const QString file = install.databaseFile();
    const QByteArray before = fileBytes(file);
    QStringList prefix;
    if (plainFirst) {
        // The sanitizers' runtime would insist on coming first.
        prefix = {QStringLiteral("env"), QStringLiteral("LD_PRELOAD=") + plain,
                  QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0")};
    }
    const QStringList args = {QCoreApplication::applicationFilePath(),
                              QString::fromLatin1(existing ? kOpenOption : kCreateOption), file,
                              install.settingsFile()};
    const ProcessResult r =
        prefix.isEmpty() ? runProcess(args.first(), args.mid(1)) : runProcess(prefix.first(), prefix.mid(1) + args);
    if (!plainFirst) {
        QVERIFY2(r.exitCode == 0 && r.output.contains(QStringLiteral("cipher 1\ncreated")), qPrintable(r.output));
        QVERIFY(fileBytes(file).size() > 1024);
        QVERIFY(!fileBytes(file).startsWith("SQLite format 3"));
        QVERIFY(!fileBytes(file).contains("PlainTextMarker4711"));
        return;
    }
    QVERIFY2(r.exitCode == 3, qPrintable(r.output));
    if (!existing)
        QVERIFY2(r.output.startsWith(QStringLiteral("cipher 0\n")), qPrintable(r.output)); // the plain library answered
    QVERIFY2(r.output.contains(file + QStringLiteral("\n\nThe database file was not opened: the database library "
                                                     "this program found is plain SQLite, not SQLCipher")),
             qPrintable(r.output));
    // Nothing was written: an existing file is as it was, a new one empty.
    QCOMPARE(fileBytes(file), before);
}

void TestStoreFile::fileFormatSettings()
{
    TestInstall install;
    qint64 pages = 0;
    {
        Database db = install.open();
        Roster::addGroup(db, QStringLiteral("Group"));
        pages = pragmaValue(db, QStringLiteral("page_count")).toLongLong();
        // In force after the key: SQLCipher 3.x's settings, on every
        // SQLCipher.
        QCOMPARE(pragmaValue(db, QStringLiteral("cipher_page_size")), QStringLiteral("1024"));
        QCOMPARE(pragmaValue(db, QStringLiteral("kdf_iter")), QStringLiteral("64000"));
        // SQLCipher 3.4 knows no choice of algorithm (it has only SHA1) and
        // answers nothing; SQLCipher 4 must answer SHA1.
        const QString hmac = pragmaValue(db, QStringLiteral("cipher_hmac_algorithm"));
        QVERIFY2(hmac.isEmpty() || hmac == QLatin1String("HMAC_SHA1"), qPrintable(hmac));
        const QString kdf = pragmaValue(db, QStringLiteral("cipher_kdf_algorithm"));
        QVERIFY2(kdf.isEmpty() || kdf == QLatin1String("PBKDF2_HMAC_SHA1"), qPrintable(kdf));
    }
    // The file is made of 1 KiB pages (SQLCipher 4's own are 4 KiB).
    QVERIFY(pages > 1);
    QCOMPARE(QFileInfo(install.databaseFile()).size(), pages * 1024);
}

void TestStoreFile::shellAndProgramShareTheFormat()
{
    if (SqlCipherShell::program().isEmpty())
        QSKIP("no sqlcipher shell on this machine");
    TestInstall install(false);
    const QString file = install.databaseFile();
    const QString key = QStringLiteral("a key with 'quotes' and Ünïcode");
    const QString schema = QString::fromUtf8(fileBytes(QStringLiteral(VELARIN_SOURCE_DIR "/data/schema.sql")));
    const SqlCipherShell::Result made =
        SqlCipherShell::run(file, key, schema + QStringLiteral("INSERT INTO GROUPS (GROUPTITLE) VALUES ('Shell');"));
    QVERIFY2(made.exitCode == 0, qPrintable(made.errors));
    QVERIFY(!fileBytes(file).startsWith("SQLite format 3"));
    {
        Database db = Database::open(file, key);
        QCOMPARE(groupTitles(db), QStringList{QStringLiteral("Shell")});
        Roster::addGroup(db, QStringLiteral("Program"));
    }
    const SqlCipherShell::Result read =
        SqlCipherShell::run(file, key, QStringLiteral("SELECT GROUPTITLE FROM GROUPS ORDER BY GROUPID;"));
    QVERIFY2(read.exitCode == 0, qPrintable(read.errors));
    QCOMPARE(read.output, QStringLiteral("Shell\nProgram\n"));
}

void TestStoreFile::fileOfSqlCipher34Opens()
{
    // Made by SQLCipher 3.4.1's shell with its defaults, before the program
    // set the format itself: every existing file opens unchanged.
    const QString key = QStringLiteral("made by SQLCipher 3.4.1 with its defaults");
    TestInstall install(false);
    const QString file = install.databaseFile();
    writeFile(file, fileBytes(QStringLiteral(VELARIN_SOURCE_DIR "/tests/data/sqlcipher-3.4-defaults.dat")));
    for (int round = 0; round < 2; ++round) {
        Database db = Database::open(file, key);
        QCOMPARE(groupTitles(db).first(), QStringLiteral("Made on Debian 12"));
        const QList<MemberRow> members = Roster::membersOfGroup(db, Roster::groups(db).first().id);
        QCOMPARE(members.size(), 1);
        QCOMPARE(members.first().firstName + u' ' + members.first().lastName, QStringLiteral("Ann Lee"));
        QCOMPARE(StoredApplications::formTitles(db, members.first().userId),
                 QStringList{QStringLiteral("Private pilot")});
        if (round == 0)
            Roster::addGroup(db, QStringLiteral("Saved later"));
        else
            QCOMPARE(groupTitles(db).last(), QStringLiteral("Saved later"));
    }
}

// Stores application `name` of `user` as a version before the mark of the
// way "no date" is stored wrote it: the date of birth left out as 30 January
// 1980, and `eDate` (none when invalid).
void addOldWayRow(Database& db, qint32 user, const QString& name, const QDateTime& edited, const QDate& eDate = {})
{
    db.prepare(QStringLiteral("INSERT INTO \"8710DATA\" (UserID, FormName, LastEditedDate, DateOfBirth, E_Date) "
                              "VALUES (?, ?, ?, ?, ?);"))
        .bind(1, int(user))
        .bind(2, name)
        .bind(3, edited)
        .bind(4, EmptyDate)
        .bind(5, eDate)
        .run();
}

// The file of SQLCipher 3.4.1 above was made by an earlier version: its
// stored applications have no mark of the way they store "no date". Laid
// out at `file`, with an application stored the old way (30 January 1980
// for the date of birth left out) added as that version wrote it; returns
// the applicant.
qint32 layOutOlderFile(const QString& file, const QString& key)
{
    writeFile(file, fileBytes(QStringLiteral(VELARIN_SOURCE_DIR "/tests/data/sqlcipher-3.4-defaults.dat")));
    Database db = Database::open(file, key);
    const qint32 user = Roster::membersOfGroup(db, Roster::groups(db).first().id).first().userId;
    addOldWayRow(db, user, QStringLiteral("Old way"), QDateTime(QDate(2024, 3, 1), QTime(12, 0)), QDate(1985, 7, 3));
    return user;
}

const QString kOlderKey = QStringLiteral("made by SQLCipher 3.4.1 with its defaults");

// velarin-copydata from a file of an earlier version that this version has
// not opened for work yet (so not upgraded): every row is copied, and the
// copy reads as the original does.
void TestStoreFile::olderFileCopied()
{
    TestInstall install(false);
    const QString older = install.path(QStringLiteral("older.dat"));
    const qint32 user = layOutOlderFile(older, kOlderKey);
    const QString settings = install.path(QStringLiteral("older.cfg"));
    QString text = QString::fromUtf8(fileBytes(QStringLiteral(VELARIN_SOURCE_DIR "/data/installation.cfg")));
    text.replace(QStringLiteral("Password=QUILLBERRY"), QStringLiteral("Password=") + kOlderKey);
    writeFile(settings, text.toUtf8());
    const QString copied = install.path(QStringLiteral("copied.dat"));
    const ProcessResult tool = runProcess(QStringLiteral(VELARIN_BIN_DIR "/velarin-copydata"),
                                          {QStringLiteral("--from"), settings, QStringLiteral("--from-file"), older,
                                           QStringLiteral("--to"), settings, QStringLiteral("--to-file"), copied});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.output));

    Database db = Database::open(copied, kOlderKey);
    QCOMPARE(groupTitles(db), QStringList{QStringLiteral("Made on Debian 12")});
    QCOMPARE(StoredApplications::formTitles(db, user),
             (QStringList{QStringLiteral("Old way"), QStringLiteral("Private pilot")}));
    cls8710 record;
    qint32 uid = user;
    QVERIFY(StoredApplications::load(db, record, uid, QStringLiteral("Old way")));
    QVERIFY(!record.DateOfBirth.isValid());
    QCOMPARE(record.E_Date, QDate(1985, 7, 3));
    // The copy stores 01/30/1980 as a date.
    record.DateOfBirth = EmptyDate;
    QCOMPARE(StoredApplications::save(db, record, user, QStringLiteral("Typed"), SaveExpectation::nothing()).result,
             SaveOutcome::Result::Saved);
    cls8710 typed;
    QVERIFY(StoredApplications::load(db, typed, uid, QStringLiteral("Typed")));
    QCOMPARE(typed.DateOfBirth, EmptyDate);
}

// The upgrade of a file of an earlier version gives the mark a default of
// the number 0: a row that an older program then writes is read the old way.
void TestStoreFile::olderFileUpgraded()
{
    TestInstall install(false);
    const QString file = install.databaseFile();
    const qint32 user = layOutOlderFile(file, kOlderKey);
    Database db = Database::open(file, kOlderKey);
    QVERIFY(DateStorage::upgrade(db));
    addOldWayRow(db, user, QStringLiteral("Older program"), QDateTime(QDate(2024, 3, 2), QTime(12, 0)));
    Statement mark = db.prepare(
        QStringLiteral("SELECT typeof(%1), %1 FROM \"8710DATA\" WHERE FormName = ?;").arg(DateStorage::markColumn()));
    mark.bind(1, QStringLiteral("Older program"));
    QVERIFY(mark.step());
    QCOMPARE(mark.text(0), QStringLiteral("integer"));
    QCOMPARE(mark.int64(1), 0);
    cls8710 record;
    qint32 uid = user;
    QVERIFY(StoredApplications::load(db, record, uid, QStringLiteral("Older program")));
    QVERIFY(!record.DateOfBirth.isValid());
}

// A large save's journal does not stay on the disk at its full size while
// the program runs, and is gone when the program closes the file.
void TestStoreFile::journalEmptiedAfterEachTransaction()
{
    TestInstall install;
    const QFileInfo journal(install.databaseFile() + QStringLiteral("-journal"));
    {
        Database db = install.open();
        const qint32 group = Roster::addGroup(db, QStringLiteral("Many"));
        const auto changeEveryApplicant = [&](const QString& middleName) {
            db.prepare(QStringLiteral("UPDATE USERS SET MiddleName = ?;")).bind(1, middleName).run();
        };
        runTransaction(db, [&](Transaction& tx) {
            for (int i = 0; i < 3000; ++i)
                db.prepare(QStringLiteral(
                               "INSERT INTO USERS (FirstName, MiddleName, LastName, GroupID) VALUES (?, ?, ?, ?);"))
                    .bind(1, QStringLiteral("First %1").arg(i))
                    .bind(2, QString())
                    .bind(3, QStringLiteral("Last name number %1 of a long list").arg(i))
                    .bind(4, int(group))
                    .run();
            tx.commit();
        });
        // Every page changed: the whole file was in the journal.
        runTransaction(db, [&](Transaction& tx) {
            changeEveryApplicant(QStringLiteral("changed"));
            tx.commit();
        });
        QVERIFY(QFileInfo(install.databaseFile()).size() > 100 * 1024);
        QCOMPARE(QFileInfo(journal.filePath()).size(), 0);
        // A transaction that failed leaves no journal of its size either.
        try {
            runTransaction(db, [&](Transaction&) {
                changeEveryApplicant(QStringLiteral("rolled back"));
                throw DbError(DbError::Kind::Other, QStringLiteral("given up"));
            });
        } catch (const DbError&) {
        }
        QCOMPARE(QFileInfo(journal.filePath()).size(), 0);
    }
    QVERIFY(!QFileInfo::exists(journal.filePath()));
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
    QTest::newRow("unencrypted database") << "unencrypted database" << unreadable + "|not encrypted";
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
    const bool shell = !SqlCipherShell::program().isEmpty();
    const QString count = QStringLiteral("SELECT count(*) FROM GROUPS;");
    {
        Database first = install.open();
        Roster::addGroup(first, QStringLiteral("One"));

        const ProcessResult copy = openFromSecondProcess(install);
        QCOMPARE(copy.exitCode, 3);
        QVERIFY2(copy.output.contains(install.databaseFile()), qPrintable(copy.output));
        QVERIFY2(copy.output.contains(QStringLiteral("database is locked")), qPrintable(copy.output));

        if (shell) {
            const SqlCipherShell::Result held = SqlCipherShell::run(install.databaseFile(), install.password(), count);
            QVERIFY(held.exitCode != 0);
            QVERIFY2(held.errors.contains(QStringLiteral("database is locked")), qPrintable(held.errors));
        }
        Roster::addGroup(first, QStringLiteral("Two"));
        QCOMPARE(Roster::groups(first).size(), 2);
    }
    // Released when the connection closes.
    const ProcessResult copy = openFromSecondProcess(install);
    QCOMPARE(copy.exitCode, 0);
    QVERIFY2(copy.output.contains(QStringLiteral("opened, 2 groups")), qPrintable(copy.output));
    if (!shell)
        QSKIP("no sqlcipher shell on this machine");
    const SqlCipherShell::Result read = SqlCipherShell::run(install.databaseFile(), install.password(), count);
    QVERIFY2(read.exitCode == 0, qPrintable(read.errors));
    QCOMPARE(read.output, QStringLiteral("2\n"));
}

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], kOpenOption) == 0)
        return openAsSecondCopy(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], kCreateOption) == 0)
        return createAsProgram(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestStoreFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storefile.moc"
