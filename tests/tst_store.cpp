#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Statement.h"
#include "store/cls8710.h"
#include "support/SeamDoubles.h"
#include "support/TestInstall.h"
#include "util/InstallSettings.h"
#include "util/TextUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace velarin;
using velarin::test::FixedClock;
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

// First column of the first row as text; a null QString when there is no row
// or the value is null.
QString scalar(Database& db, const QString& sql, const QVariantList& args = {})
{
    Statement st = db.prepare(sql);
    int index = 1;
    for (const QVariant& a : args) {
        if (a.typeId() == QMetaType::QString)
            st.bind(index++, a.toString());
        else
            st.bind(index++, a.toInt());
    }
    if (!st.step() || st.isNull(0))
        return {};
    return st.text(0);
}

int storedRows(Database& db, qint32 userId)
{
    return scalar(db, QStringLiteral("SELECT count(*) FROM \"8710DATA\" WHERE UserID = ?;"), {userId}).toInt();
}

// Runs `call` and returns the DbError it throws; fails the test when it
// throws nothing.
DbError expectDbError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DbError& e) {
        return e;
    }
    QTest::qFail("no DbError was thrown", __FILE__, __LINE__);
    return DbError(0, QString());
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
        std::printf("opened, %d groups\n", int(Catalogue::groups(db).size()));
        return 0;
    } catch (const DbError& e) {
        std::printf("%s\n", qPrintable(e.message()));
        return 3;
    }
}

// A value for every field that differs from the field's default and from
// every other field of its kind. Texts carry blanks at both ends.
cls8710 distinctiveRecord()
{
    static const qint16 kInts[] = {32767, -32768, 3};
    static const QDate kDates[] = {QDate(1899, 12, 30), QDate(1980, 1, 29), QDate(2000, 2, 29), QDate(2038, 1, 20),
                                   QDate(1931, 4, 5),   QDate(1966, 7, 8),  QDate(2024, 12, 31)};
    cls8710 r;
    int ints = 0, dates = 0, index = 0;
    for (const cls8710::Field& f : cls8710::fields()) {
        ++index;
        switch (f.kind) {
        case cls8710::Kind::Bool:
            r.setValue(f, true);
            break;
        case cls8710::Kind::Int16:
            r.setValue(f, int(kInts[ints++]));
            break;
        case cls8710::Kind::Text:
        case cls8710::Kind::TextAsHeld:
            r.setValue(f, QStringLiteral("  %1 O'Néill \"%2\"  ").arg(QLatin1StringView(f.name)).arg(index));
            break;
        case cls8710::Kind::Date:
            r.setValue(f, kDates[dates++]);
            break;
        case cls8710::Kind::Hours:
            // Fractions, one negative value every seventh field, one large.
            r.setValue(f, (index % 7 == 0 ? -1.0 : 1.0) * (index + 0.1 * (index % 10)) + (index == 150 ? 1e9 : 0));
            break;
        }
    }
    return r;
}

cls8710 trimmedCopy(const cls8710& r)
{
    cls8710 out = r;
    for (const cls8710::Field& f : cls8710::fields())
        if (f.kind == cls8710::Kind::Text || f.kind == cls8710::Kind::TextAsHeld)
            out.setValue(f, TrimBlanks(r.value(f).toString()));
    return out;
}

void compareRecords(const cls8710& actual, const cls8710& expected)
{
    for (const cls8710::Field& f : cls8710::fields())
        QVERIFY2(actual.value(f) == expected.value(f),
                 qPrintable(QStringLiteral("%1: %2 instead of %3")
                                .arg(QLatin1StringView(f.name), actual.value(f).toString(),
                                     expected.value(f).toString())));
    QVERIFY(actual == expected);
}

const QDateTime kNoon(QDate(2024, 3, 1), QTime(12, 0, 0));

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

private slots:
    void cipherIsLinkedAndUsed();
    void openFailures_data();
    void openFailures();
    void readOnlyFile();
    void exclusiveWithinProcess();
    void exclusiveAcrossProcesses();

    void catalogueTexts_data();
    void catalogueTexts();
    void letterCaseIgnored();
    void applicantsAndGroups();
    void deleteApplicantIsOneTransaction();

    void freshRecord();
    void isUSA_data();
    void isUSA();
    void recordRoundTrip();
    void emptyDatesAndMissingValues();
    void loadOfAbsentTitle();
    void saveReplacesOnlyThatTitle();
    void formListOrder_data();
    void formListOrder();
    void failedSaveKeepsEarlierCopy();
};

void TestStore::cipherIsLinkedAndUsed()
{
    QCOMPARE(QString::fromLatin1(sqlite3_libversion()), QStringLiteral("3.15.2"));
    TestInstall install;
    const QString marker = QStringLiteral("PlainTextMarker4711");
    {
        Database db = install.open();
        Catalogue::addGroup(db, marker);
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
    QCOMPARE(Catalogue::groups(db).size(), 1);
    QCOMPARE(Catalogue::groups(db).first().title, marker);
}

void TestStore::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString unreadable = QStringLiteral("cannot be read with the password");
    const QString foreign = QStringLiteral("not a database of this program");
    QTest::newRow("missing") << "missing" << "does not exist";
    QTest::newRow("wrong password") << "wrong password" << unreadable;
    QTest::newRow("text file") << "text file" << unreadable;
    QTest::newRow("random bytes") << "random bytes" << unreadable;
    QTest::newRow("unencrypted database") << "unencrypted database" << unreadable;
    QTest::newRow("damaged first page") << "damaged first page" << unreadable;
    QTest::newRow("empty file") << "empty file" << foreign;
    QTest::newRow("other tables") << "other tables" << foreign;
    QTest::newRow("column missing") << "column missing" << foreign;
}

void TestStore::openFailures()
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
        QCOMPARE(sqlite3_exec(raw, "CREATE TABLE GROUPS (GROUPID INTEGER, GROUPTITLE TEXT);", nullptr, nullptr,
                              nullptr),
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
    } else if (kind == "other tables" || kind == "column missing") {
        Database db = Database::open(file, key, Database::Mode::Create);
        if (kind == "other tables") {
            db.exec(QStringLiteral("CREATE TABLE notes (x TEXT);"));
        } else {
            // The program's schema with one column of 8710DATA left out.
            QString schema = QString::fromUtf8(fileBytes(QStringLiteral(VELARIN_SOURCE_DIR "/data/schema.sql")));
            const qsizetype before = schema.size();
            schema.remove(QStringLiteral("    PC_NUMBER TEXT NOT NULL DEFAULT '',\n"));
            QVERIFY(schema.size() < before);
            db.exec(schema);
            reason += QStringLiteral("|PC_NUMBER");
        }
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

void TestStore::readOnlyFile()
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
        const ProcessResult r = openFromSecondProcess(
            install, {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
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

void TestStore::exclusiveWithinProcess()
{
    TestInstall install;
    Database first = install.open();
    const qint32 group = Catalogue::addGroup(first, QStringLiteral("Held"));

    const DbError e = expectDbError([&] { install.open(); });
    QCOMPARE(e.code() & 0xff, SQLITE_BUSY);
    QVERIFY2(e.message().contains(install.databaseFile()), qPrintable(e.message()));
    QVERIFY2(e.message().contains(QStringLiteral("in use by another program")), qPrintable(e.message()));

    // The first connection is undisturbed.
    Catalogue::addApplicant(first, QStringLiteral("Ann"), QString(), QStringLiteral("Lee"), group);
    QCOMPARE(Catalogue::membersOfGroup(first, group).size(), 1);
}

void TestStore::exclusiveAcrossProcesses()
{
    TestInstall install;
    const QString sqlcipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    const QStringList shellArgs = {QStringLiteral("-cmd"),
                                   QStringLiteral("PRAGMA key='%1';").arg(FixQuotes(install.password())),
                                   install.databaseFile(), QStringLiteral("SELECT count(*) FROM GROUPS;")};
    {
        Database first = install.open();
        Catalogue::addGroup(first, QStringLiteral("One"));

        const ProcessResult copy = openFromSecondProcess(install);
        QCOMPARE(copy.exitCode, 3);
        QVERIFY2(copy.output.contains(install.databaseFile()), qPrintable(copy.output));
        QVERIFY2(copy.output.contains(QStringLiteral("database is locked")), qPrintable(copy.output));

        if (!sqlcipher.isEmpty()) {
            const ProcessResult shell = runProcess(sqlcipher, shellArgs);
            QVERIFY2(shell.output.contains(QStringLiteral("database is locked")), qPrintable(shell.output));
        }
        Catalogue::addGroup(first, QStringLiteral("Two"));
        QCOMPARE(Catalogue::groups(first).size(), 2);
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

void TestStore::catalogueTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("apostrophe") << "O'Brien" << "O'Brien";
    QTest::newRow("two quotes") << "d''Arc" << "d''Arc";
    QTest::newRow("sql fragment") << "'); DROP TABLE USERS;--" << "'); DROP TABLE USERS;--";
    QTest::newRow("non-ASCII") << "José Müller-Ñúñez" << "José Müller-Ñúñez";
    QTest::newRow("blanks trimmed") << "   Van Dyke  " << "Van Dyke";
    QTest::newRow("quotes and wildcards") << "Say \"50%\" _now_ *" << "Say \"50%\" _now_ *";
}

void TestStore::catalogueTexts()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestInstall install;
    Database db = install.open();

    const qint32 group = Catalogue::addGroup(db, typed);
    QVERIFY(Catalogue::groupExists(db, typed));
    QVERIFY(Catalogue::groupExists(db, stored));
    QVERIFY(!Catalogue::groupExists(db, stored + u'x'));
    const QList<GroupRow> groups = Catalogue::groups(db);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first().title, stored);
    QCOMPARE(groups.first().id, group);

    const qint32 user = Catalogue::addApplicant(db, typed, typed, typed, group);
    const std::optional<ApplicantNames> names = Catalogue::applicant(db, user);
    QVERIFY(names.has_value());
    QCOMPARE(names->firstName, stored);
    QCOMPARE(names->middleName, stored);
    QCOMPARE(names->lastName, stored);
    QCOMPARE(names->groupId, group);
    for (const QList<MemberRow>& members : {Catalogue::membersOfGroup(db, group), Catalogue::allMembers(db)}) {
        QCOMPARE(members.size(), 1);
        QCOMPARE(members.first().firstName, stored);
        QCOMPARE(members.first().lastName, stored);
        QCOMPARE(members.first().userId, user);
    }

    cls8710 record;
    record.OtherIs = typed;
    record.Save(db, user, typed);
    QVERIFY(Catalogue::applicationExists(db, user, typed));
    QVERIFY(Catalogue::applicationExists(db, user, stored));
    QCOMPARE(Catalogue::formTitles(db, user), QStringList{stored});
    cls8710 loaded;
    qint32 uid = user;
    QVERIFY(loaded.Load(db, uid, stored));
    QCOMPARE(loaded.OtherIs, stored);

    // Nothing ran as statement text: every table is still there, with one row.
    for (const char* table : {"GROUPS", "USERS", "8710DATA"})
        QCOMPARE(scalar(db, QStringLiteral("SELECT count(*) FROM \"%1\";").arg(QLatin1StringView(table))),
                 QStringLiteral("1"));
}

void TestStore::letterCaseIgnored()
{
    TestInstall install;
    Database db = install.open();
    for (const char* title : {"beta", "Alpha", "charlie", "Bravo"})
        Catalogue::addGroup(db, QString::fromLatin1(title));
    QVERIFY(Catalogue::groupExists(db, QStringLiteral("ALPHA")));
    QVERIFY(Catalogue::groupExists(db, QStringLiteral("  bRaVo ")));
    QVERIFY(!Catalogue::groupExists(db, QStringLiteral("Alphas")));
    QStringList titles;
    for (const GroupRow& g : Catalogue::groups(db))
        titles.append(g.title);
    QCOMPARE(titles, QStringList({"Alpha", "beta", "Bravo", "charlie"}));

    const qint32 group = Catalogue::groups(db).first().id;
    const qint32 smith = Catalogue::addApplicant(db, QStringLiteral("Sam"), QString(), QStringLiteral("smith"), group);
    Catalogue::addApplicant(db, QStringLiteral("Al"), QString(), QStringLiteral("Adams"), group);
    Catalogue::addApplicant(db, QStringLiteral("Jo"), QString(), QStringLiteral("jones"), group);
    QStringList lastNames;
    for (const MemberRow& m : Catalogue::allMembers(db))
        lastNames.append(m.lastName);
    QCOMPARE(lastNames, QStringList({"Adams", "jones", "smith"}));

    const qint32 other = Catalogue::addApplicant(db, QStringLiteral("Ot"), QString(), QStringLiteral("Her"), group);
    cls8710 first;
    first.Height = 60;
    first.Save(db, smith, QStringLiteral("Checkride Prep"));
    QVERIFY(Catalogue::applicationExists(db, smith, QStringLiteral("CHECKRIDE PREP")));
    QVERIFY(!Catalogue::applicationExists(db, other, QStringLiteral("Checkride Prep")));
    cls8710 loaded;
    qint32 uid = smith;
    QVERIFY(loaded.Load(db, uid, QStringLiteral("checkride prep")));
    QCOMPARE(loaded.Height, qint16(60));

    // Saving under the same title in other letters replaces it.
    cls8710 second;
    second.Height = 61;
    second.Save(db, smith, QStringLiteral("CHECKRIDE prep"));
    QCOMPARE(Catalogue::formTitles(db, smith), QStringList{QStringLiteral("CHECKRIDE prep")});
    QCOMPARE(storedRows(db, smith), 1);
    cls8710 reloaded;
    QVERIFY(reloaded.Load(db, uid, QStringLiteral("Checkride Prep")));
    QCOMPARE(reloaded.Height, qint16(61));
}

void TestStore::applicantsAndGroups()
{
    TestInstall install;
    Database db = install.open();
    const qint32 pilots = Catalogue::addGroup(db, QStringLiteral("Pilots"));
    const qint32 empty = Catalogue::addGroup(db, QStringLiteral("Empty"));
    const qint32 ann = Catalogue::addApplicant(db, QStringLiteral("Ann"), QStringLiteral("B"), QStringLiteral("Lee"),
                                               pilots);
    const qint32 bob = Catalogue::addApplicant(db, QStringLiteral("Bob"), QString(), QStringLiteral("Ray"), pilots);
    QVERIFY(ann > 0 && bob > ann);

    // A group with applicants is kept by the caller; an empty one goes.
    QVERIFY(Catalogue::groupHasApplicants(db, pilots));
    QVERIFY(!Catalogue::groupHasApplicants(db, empty));
    Catalogue::deleteGroup(db, empty);
    QCOMPARE(Catalogue::groups(db).size(), 1);

    // Identifiers are never handed out twice.
    const qint32 again = Catalogue::addGroup(db, QStringLiteral("Empty"));
    QVERIFY(again > empty);

    Catalogue::moveApplicant(db, bob, again);
    QCOMPARE(Catalogue::membersOfGroup(db, pilots).size(), 1);
    QCOMPARE(Catalogue::membersOfGroup(db, again).size(), 1);
    QCOMPARE(Catalogue::membersOfGroup(db, again).first().userId, bob);
    QCOMPARE(Catalogue::applicant(db, bob)->groupId, again);

    // An applicant whose group row is gone is not listed.
    Catalogue::moveApplicant(db, bob, 9999);
    QCOMPARE(Catalogue::allMembers(db).size(), 1);
    QVERIFY(Catalogue::applicant(db, bob).has_value());

    // Deleting an applicant removes the applications with it, and only them.
    cls8710 record;
    record.Save(db, ann, QStringLiteral("One"));
    record.Save(db, ann, QStringLiteral("Two"));
    record.Save(db, bob, QStringLiteral("One"));
    Catalogue::deleteApplicant(db, ann);
    QVERIFY(!Catalogue::applicant(db, ann).has_value());
    QCOMPARE(storedRows(db, ann), 0);
    QCOMPARE(storedRows(db, bob), 1);
    QVERIFY(!Catalogue::groupHasApplicants(db, pilots));

    const qint32 cy = Catalogue::addApplicant(db, QStringLiteral("Cy"), QString(), QStringLiteral("Orr"), pilots);
    QVERIFY(cy > bob);
    QVERIFY(!Catalogue::applicant(db, 424242).has_value());
    QVERIFY(Catalogue::formTitles(db, 424242).isEmpty());
}

void TestStore::deleteApplicantIsOneTransaction()
{
    TestInstall install;
    Database db = install.open();
    const qint32 group = Catalogue::addGroup(db, QStringLiteral("G"));
    const qint32 ann = Catalogue::addApplicant(db, QStringLiteral("Ann"), QString(), QStringLiteral("Lee"), group);
    cls8710().Save(db, ann, QStringLiteral("Kept"));
    db.exec(QStringLiteral("CREATE TEMP TRIGGER keep_users BEFORE DELETE ON USERS "
                           "BEGIN SELECT RAISE(ABORT, 'applicants are locked'); END;"));

    const DbError e = expectDbError([&] { Catalogue::deleteApplicant(db, ann); });
    QVERIFY2(e.message().contains(QStringLiteral("applicants are locked")), qPrintable(e.message()));
    // The applications deleted before the failure are back.
    QCOMPARE(Catalogue::formTitles(db, ann), QStringList{QStringLiteral("Kept")});
    QVERIFY(Catalogue::applicant(db, ann).has_value());

    // No transaction was left open.
    db.exec(QStringLiteral("DROP TRIGGER keep_users;"));
    Catalogue::deleteApplicant(db, ann);
    QCOMPARE(storedRows(db, ann), 0);
}

void TestStore::freshRecord()
{
    QCOMPARE(EmptyDate, QDate(1899, 12, 30).addDays(29250));
    QCOMPARE(cls8710::fields().size(), std::size_t(155));
    const cls8710 r;
    QStringList dateFields;
    for (const cls8710::Field& f : cls8710::fields()) {
        const QVariant v = r.value(f);
        switch (f.kind) {
        case cls8710::Kind::Bool:
            QCOMPARE(v.toBool(), false);
            break;
        case cls8710::Kind::Int16:
            QCOMPARE(v.toInt(), 0);
            break;
        case cls8710::Kind::Text:
        case cls8710::Kind::TextAsHeld:
            QVERIFY2(v.toString().isEmpty(), f.name);
            break;
        case cls8710::Kind::Date:
            QCOMPARE(v.toDate(), EmptyDate);
            dateFields.append(QLatin1StringView(f.name));
            break;
        case cls8710::Kind::Hours:
            QCOMPARE(v.toDouble(), 0.0);
            break;
        }
    }
    QCOMPARE(dateFields, QStringList({"DateOfBirth", "PilotCertificateDateIssued", "MedicalCertificateDateIssued",
                                      "ConvictedDrugsFinalDate", "B_DateRated", "C_DateGraduated", "E_Date"}));
}

void TestStore::isUSA_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("usa");
    QTest::addColumn<QString>("after");
    QTest::newRow("usa with blanks") << " usa " << true << "USA";
    QTest::newRow("US") << "US" << true << "US";
    QTest::newRow("u.s.a.") << "u.s.a." << true << "U.S.A.";
    QTest::newRow("United States") << "United States" << true << "UNITED STATES";
    QTest::newRow("mixed long form") << "United States of America" << true << "UNITED STATES OF AMERICA";
    QTest::newRow("America") << "  America" << true << "AMERICA";
    QTest::newRow("U.S.") << "U.S." << false << "U.S.";
    QTest::newRow("inner blanks") << "U S A" << false << "U S A";
    QTest::newRow("two inner blanks") << "United  States" << false << "UNITED  STATES";
    QTest::newRow("Canada") << "Canada" << false << "CANADA";
    QTest::newRow("empty") << "" << false << "";
}

void TestStore::isUSA()
{
    QFETCH(QString, in);
    QFETCH(bool, usa);
    QFETCH(QString, after);
    QString s = in;
    QCOMPARE(cls8710::isUSA(s), usa);
    QCOMPARE(s, after);
}

void TestStore::recordRoundTrip()
{
    TestInstall install;
    Database db = install.open();
    const qint32 group = Catalogue::addGroup(db, QStringLiteral("G"));
    const qint32 user = Catalogue::addApplicant(db, QStringLiteral("A"), QString(), QStringLiteral("B"), group);
    const cls8710 written = distinctiveRecord();
    written.Save(db, user, QStringLiteral("Everything"));

    cls8710 loaded;
    qint32 uid = user;
    QVERIFY(loaded.Load(db, uid, QStringLiteral("Everything")));
    QCOMPARE(uid, user);
    compareRecords(loaded, trimmedCopy(written));

    // The row itself: each field in a column of its own; names, SSN, hair
    // and eyes as held, every other text trimmed; dates as calendar dates.
    Statement row = db.prepare(QStringLiteral("SELECT * FROM \"8710DATA\" WHERE UserID = ?;"));
    row.bind(1, int(user));
    QVERIFY(row.step());
    QSet<int> columnsUsed;
    for (const cls8710::Field& f : cls8710::fields()) {
        const int column = row.columnIndex(QLatin1StringView(f.column));
        QVERIFY2(column >= 0, f.column);
        QVERIFY2(!columnsUsed.contains(column), f.column);
        columnsUsed.insert(column);
        const QVariant v = written.value(f);
        switch (f.kind) {
        case cls8710::Kind::Text:
            QCOMPARE(row.text(column), TrimBlanks(v.toString()));
            break;
        case cls8710::Kind::TextAsHeld:
            QCOMPARE(row.text(column), v.toString());
            QVERIFY(row.text(column).startsWith(u' '));
            break;
        case cls8710::Kind::Date:
            QCOMPARE(row.text(column), v.toDate().toString(Qt::ISODate));
            break;
        case cls8710::Kind::Hours:
            QCOMPARE(row.real(column), v.toDouble());
            break;
        case cls8710::Kind::Bool:
        case cls8710::Kind::Int16:
            QCOMPARE(row.int64(column), qint64(v.toInt()));
            break;
        }
    }
    QCOMPARE(row.text(row.columnIndex(QStringLiteral("FormName"))), QStringLiteral("Everything"));
    QVERIFY(!row.step());
}

void TestStore::emptyDatesAndMissingValues()
{
    TestInstall install;
    Database db = install.open();
    // A record with no date entered: 30 January 1980 in every date column.
    cls8710().Save(db, 7, QStringLiteral("Blank"));
    for (const cls8710::Field& f : cls8710::fields())
        if (f.kind == cls8710::Kind::Date)
            QCOMPARE(scalar(db, QStringLiteral("SELECT \"%1\" FROM \"8710DATA\" WHERE UserID = 7;")
                                    .arg(QLatin1StringView(f.column))),
                     QStringLiteral("1980-01-30"));
    cls8710 loaded;
    loaded.Height = 5; // a record from Load is a fresh one; this shows the row's value wins
    qint32 uid = 7;
    QVERIFY(loaded.Load(db, uid, QStringLiteral("Blank")));
    compareRecords(loaded, cls8710());

    // A row without dates (as older files may hold) reads as no date entered.
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO \"8710DATA\" (UserID, FormName, LastEditedDate, LastName) VALUES (?, ?, ?, ?);"));
    insert.bind(1, 8).bind(2, QStringLiteral("Sparse")).bind(3, kNoon).bind(4, QStringLiteral("  Lee  ")).run();
    cls8710 sparse;
    uid = 8;
    QVERIFY(sparse.Load(db, uid, QStringLiteral("Sparse")));
    cls8710 expected;
    expected.LastName = QStringLiteral("Lee");
    compareRecords(sparse, expected);
}

void TestStore::loadOfAbsentTitle()
{
    TestInstall install;
    Database db = install.open();
    cls8710().Save(db, 3, QStringLiteral("Present"));
    cls8710 record = distinctiveRecord();
    const cls8710 before = record;
    qint32 uid = 3;
    QVERIFY(!record.Load(db, uid, QStringLiteral("Absent")));
    uid = 4;
    QVERIFY(!record.Load(db, uid, QStringLiteral("Present")));
    QCOMPARE(uid, 4);
    QVERIFY(record == before);
}

void TestStore::saveReplacesOnlyThatTitle()
{
    TestInstall install;
    Database db = install.open();
    FixedClock clock(kNoon);
    cls8710 others;
    others.Nationality = QStringLiteral("Canada");
    others.Save(db, 2, QStringLiteral("Private Pilot"));

    cls8710 first;
    first.Weight = 150;
    first.Airplane_Total = 40.5;
    first.Save(db, 1, QStringLiteral("Private Pilot"));
    clock.advanceMs(90'000);
    cls8710 second;
    second.Weight = 151;
    second.Airplane_Total = 41.25;
    second.Save(db, 1, QStringLiteral("Private Pilot"));

    QCOMPARE(storedRows(db, 1), 1);
    QCOMPARE(scalar(db, QStringLiteral("SELECT LastEditedDate FROM \"8710DATA\" WHERE UserID = 1;")),
                    QStringLiteral("2024-03-01 12:01:30.000"));
    cls8710 loaded;
    qint32 uid = 1;
    QVERIFY(loaded.Load(db, uid, QStringLiteral("Private Pilot")));
    compareRecords(loaded, second);

    // The other applicant's application of the same title is untouched.
    QCOMPARE(storedRows(db, 2), 1);
    QCOMPARE(scalar(db, QStringLiteral("SELECT LastEditedDate FROM \"8710DATA\" WHERE UserID = 2;")),
             QStringLiteral("2024-03-01 12:00:00.000"));
    cls8710 theirs;
    uid = 2;
    QVERIFY(theirs.Load(db, uid, QStringLiteral("Private Pilot")));
    compareRecords(theirs, others);
}

void TestStore::formListOrder_data()
{
    QTest::addColumn<int>("stepMs");
    QTest::newRow("a minute apart") << 60'000;
    QTest::newRow("same second") << 1;
    QTest::newRow("same millisecond") << 0;
}

void TestStore::formListOrder()
{
    QFETCH(int, stepMs);
    TestInstall install;
    Database db = install.open();
    const qint32 group = Catalogue::addGroup(db, QStringLiteral("G"));
    const qint32 user = Catalogue::addApplicant(db, QStringLiteral("A"), QString(), QStringLiteral("B"), group);
    FixedClock clock(kNoon);
    const auto save = [&](const char* title) {
        cls8710().Save(db, user, QString::fromLatin1(title));
        clock.advanceMs(stepMs);
    };
    save("Alpha");
    save("Bravo");
    save("Charlie");
    QCOMPARE(Catalogue::formTitles(db, user), QStringList({"Alpha", "Bravo", "Charlie"}));
    save("Alpha");
    QCOMPARE(Catalogue::formTitles(db, user), QStringList({"Bravo", "Charlie", "Alpha"}));
    save("bravo");
    QCOMPARE(Catalogue::formTitles(db, user), QStringList({"Charlie", "Alpha", "bravo"}));
}

void TestStore::failedSaveKeepsEarlierCopy()
{
    TestInstall install;
    Database db = install.open();
    cls8710 earlier;
    earlier.Airplane_PIC = 12.5;
    earlier.Save(db, 1, QStringLiteral("Commercial"));
    db.exec(QStringLiteral("CREATE TEMP TRIGGER refuse_insert BEFORE INSERT ON \"8710DATA\" "
                           "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;"));

    cls8710 later;
    later.Airplane_PIC = 99.0;
    const DbError e = expectDbError([&] { later.Save(db, 1, QStringLiteral("Commercial")); });
    QVERIFY2(e.message().contains(QStringLiteral("the disk is full")), qPrintable(e.message()));

    QCOMPARE(storedRows(db, 1), 1);
    cls8710 loaded;
    qint32 uid = 1;
    QVERIFY(loaded.Load(db, uid, QStringLiteral("Commercial")));
    compareRecords(loaded, earlier);

    // The connection goes on working once the cause is gone.
    db.exec(QStringLiteral("DROP TRIGGER refuse_insert;"));
    later.Save(db, 1, QStringLiteral("Commercial"));
    QVERIFY(loaded.Load(db, uid, QStringLiteral("Commercial")));
    compareRecords(loaded, later);
}

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], kOpenOption) == 0)
        return openAsSecondCopy(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store.moc"
