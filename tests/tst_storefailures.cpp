// The store when the disk is full, when the database file or its folder is
// read-only, and when a second copy of the program opens the database: a
// DbError with a clear message, the stored data exactly as before, and the
// connection that failed goes on working once the cause is gone.
//
// The full-disk cases and the second copy run in a separate process: this
// program started again in one of its child modes. A full disk is made two
// ways: a per-file size limit (RLIMIT_FSIZE, works anywhere) and a small
// tmpfs filled up, mounted in a private mount namespace of the child (needs
// root or user namespaces; skipped when neither is allowed).
#include "record/cls8710.h"
#include "store/catalogue/Roster.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "support/ChildProcess.h"
#include "support/FileSystemFaults.h"
#include "support/RecordSamples.h"
#include "support/SecondCopy.h"
#include "support/StoreRecord.h"
#include "support/StoreSnapshot.h"
#include "support/TestInstall.h"
#include "util/InstallSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velarin;
using velarin::test::ChildProcess;
using velarin::test::enterPrivateMountNamespace;
using velarin::test::fillFileSystem;
using velarin::test::StoreSnapshot;
using velarin::test::WriteProtection;

namespace {

// A record with long texts in every text field: its row does not fit in the
// pages the database already has.
cls8710 bigRecord(quint64 seed)
{
    cls8710 r = test::sampleRecord(seed);
    int n = 0;
    for (const cls8710::Field& f : cls8710::fields())
        if (f.kind == cls8710::Kind::Text || f.kind == cls8710::Kind::TextAsHeld)
            r.*std::get<QString cls8710::*>(f.member) = QString::fromUtf8("Ñúñez %1 ").arg(++n).repeated(20).trimmed();
    return r;
}

// A save the test asks for: applicant, index into hostileTitles(), the seed
// of the record, and whether the record is a small one (a few short texts)
// instead of a big one.
struct SaveRequest
{
    qint32 userId = 0;
    int titleIndex = 0;
    quint64 seed = 0;
    bool small = false;

    QString title() const { return test::hostileTitles().value(titleIndex); }
    cls8710 record() const
    {
        if (!small)
            return bigRecord(seed);
        cls8710 r;
        r.LastName = QStringLiteral("Small");
        r.Airplane_Total = double(seed);
        return r;
    }
    void saveTo(Database& db) const { test::storeRecord(db, record(), userId, title()); }

    QString text() const
    {
        return QStringLiteral("%1:%2:%3:%4").arg(userId).arg(titleIndex).arg(seed).arg(small ? "small" : "big");
    }
    static SaveRequest parse(const QString& s)
    {
        const QStringList p = s.split(u':');
        return p.size() == 4
                   ? SaveRequest{p[0].toInt(), p[1].toInt(), p[2].toULongLong(), p[3] == QLatin1String("small")}
                   : SaveRequest{};
    }
};

QString report(const char* verb, const SaveRequest& r) { return QLatin1String(verb) + u' ' + r.text(); }

// Saves `r`; reports "saved REQUEST" or "failed REQUEST CODE MESSAGE".
void trySave(Database& db, const SaveRequest& r)
{
    try {
        r.saveTo(db);
        ChildProcess::report(report("saved", r));
    } catch (const DbError& e) {
        ChildProcess::report(report("failed", r) +
                             QStringLiteral(" %1 %2").arg(e.code()).arg(e.message().simplified()));
    }
}

// Child mode "full-disk HOW SETTINGS DATABASE ROOM ATTEMPT... RETRY": makes
// the disk full with ROOM bytes left, tries the ATTEMPT saves, reports what
// the same connection reads back, makes room again and tries RETRY. HOW is
// "size-limit", "small-disk" or "small-disk-before-opening" (full already
// when the database is opened). On a small disk the database is copied onto
// it first and copied back when done.
int fullDisk(const QStringList& args)
{
    if (args.size() < 6)
        return 2;
    const QString how = args[0];
    const QString original = args[2];
    const qint64 room = args[3].toLongLong();
    const QStringList attempts = args.mid(4, args.size() - 5);
    const SaveRequest retry = SaveRequest::parse(args.last());

    QString file = original;
    QString disk;
    if (how.startsWith(QLatin1String("small-disk"))) {
        QString why;
        if (!enterPrivateMountNamespace(&why)) {
            ChildProcess::report(QStringLiteral("skip ") + why);
            return 0;
        }
        disk = QFileInfo(original).absolutePath() + QStringLiteral("/small-disk");
        QDir().mkpath(disk);
        if (mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0700") !=
            0) {
            ChildProcess::report(QStringLiteral("skip cannot mount a tmpfs: ") +
                                 QString::fromLocal8Bit(strerror(errno)));
            return 0;
        }
        file = disk + QStringLiteral("/velarin.dat");
        if (!QFile::copy(original, file)) {
            ChildProcess::report(QStringLiteral("error cannot copy the database onto the small disk"));
            return 1;
        }
    }

    const bool fullBeforeOpening = how == QLatin1String("small-disk-before-opening");
    if (fullBeforeOpening && !fillFileSystem(disk + QStringLiteral("/filler"), room)) {
        ChildProcess::report(QStringLiteral("error cannot fill the small disk"));
        return 1;
    }
    try {
        Database db = Database::open(file, InstallSettings::read(args[1]).databasePassword);
        rlimit unlimited{};
        getrlimit(RLIMIT_FSIZE, &unlimited);
        if (fullBeforeOpening) {
            // already full
        } else if (disk.isEmpty()) {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
            rlimit limit = unlimited;
            // ROOM -1: no file may grow past 4 KB, so not even the journal
            // can take the pages a save changes.
            limit.rlim_cur = rlim_t(room < 0 ? 4096 : QFileInfo(file).size() + room);
            setrlimit(RLIMIT_FSIZE, &limit);
        } else if (!fillFileSystem(disk + QStringLiteral("/filler"), room)) {
            ChildProcess::report(QStringLiteral("error cannot fill the small disk"));
            return 1;
        }
        ChildProcess::report(QStringLiteral("full"));

        for (const QString& a : attempts)
            trySave(db, SaveRequest::parse(a));
        // What this connection reads now, before any room is made.
        const StoreSnapshot after = StoreSnapshot::take(db);
        ChildProcess::report(QStringLiteral("integrity ") + after.integrity().simplified());
        for (const QString& line : after.describe())
            ChildProcess::report(QStringLiteral("app ") + line);

        if (disk.isEmpty())
            setrlimit(RLIMIT_FSIZE, &unlimited);
        else
            QFile::remove(disk + QStringLiteral("/filler"));
        trySave(db, retry);
    } catch (const DbError& e) {
        ChildProcess::report(QStringLiteral("error ") + e.message().simplified());
        return 1;
    }
    if (!disk.isEmpty() && !(QFile::remove(original) && QFile::copy(file, original))) {
        ChildProcess::report(QStringLiteral("error cannot copy the database back"));
        return 1;
    }
    ChildProcess::report(QStringLiteral("end"));
    return 0;
}

} // namespace

class TestStoreFailures : public QObject
{
    Q_OBJECT

private slots:
    void fullDisk_data();
    void fullDisk();
    void readOnly_data();
    void readOnly();
    void secondCopy();

private:
    struct Fixture
    {
        test::TestInstall install;
        QList<qint32> users;
        QMap<StoreSnapshot::Key, StoreSnapshot::Application> stored;
    };
    // An install with two applicants and five stored applications; `stored`
    // is what it holds.
    static void prepare(Fixture& f);
    // Records in `f.stored` what a successful save of `r` leaves.
    static void expectSaved(Fixture& f, const SaveRequest& r);
};

void TestStoreFailures::prepare(Fixture& f)
{
    Database db = f.install.open();
    const qint32 group = Roster::addGroup(db, QStringLiteral("Students"));
    f.users = {Roster::addApplicant(db, "José", "", "Müller-Ñúñez", group),
               Roster::addApplicant(db, "Seán", "", "O'Brien", group)};
    for (const SaveRequest& r :
         {SaveRequest{f.users[0], 0, 101}, SaveRequest{f.users[0], 2, 102, true}, SaveRequest{f.users[0], 3, 103},
          SaveRequest{f.users[0], 4, 104}, SaveRequest{f.users[1], 5, 105}}) {
        r.saveTo(db);
        expectSaved(f, r);
    }
    const StoreSnapshot snap = StoreSnapshot::take(db);
    QCOMPARE(snap.integrity(), QStringLiteral("ok"));
    QCOMPARE(snap.describe(), StoreSnapshot::describe(f.stored));
}

void TestStoreFailures::expectSaved(Fixture& f, const SaveRequest& r)
{
    f.stored.insert({r.userId, test::titleKey(r.title())}, {r.userId, r.title(), test::recordDigest(r.record())});
}

void TestStoreFailures::fullDisk_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("expectedCode");
    // A write past RLIMIT_FSIZE fails with EFBIG, which the engine reports
    // as an I/O error; a full file system fails with ENOSPC: "disk is full".
    QTest::newRow("size limit, the database cannot grow") << "size-limit" << 0 << SQLITE_IOERR;
    QTest::newRow("size limit, not even the journal") << "size-limit" << -1 << SQLITE_IOERR;
    QTest::newRow("small disk, no room") << "small-disk" << 0 << SQLITE_FULL;
    QTest::newRow("small disk, room for some") << "small-disk" << 16384 << SQLITE_FULL;
    // Full already at start: the database opens (the user can still read
    // and print), and saving says the disk is full.
    QTest::newRow("small disk, full before opening") << "small-disk-before-opening" << 0 << SQLITE_FULL;
}

void TestStoreFailures::fullDisk()
{
    QFETCH(QString, how);
    QFETCH(int, room);
    QFETCH(int, expectedCode);
    Fixture f;
    prepare(f);
    if (QTest::currentTestFailed())
        return;

    // A big application in place of a small one (the old row fits in the
    // journal, the new one does not fit in the file), a new application, one
    // that replaces a stored one under a title that differs only in letter
    // case, one that replaces the 130-character one, and another new one.
    const QList<SaveRequest> attempts = {
        {f.users[0], 2, 201}, {f.users[1], 6, 202}, {f.users[0], 1, 203}, {f.users[0], 4, 204}, {f.users[1], 3, 205}};
    const SaveRequest retry{f.users[1], 7, 206};
    QStringList args{how, f.install.settingsFile(), f.install.databaseFile(), QString::number(room)};
    for (const SaveRequest& r : attempts)
        args.append(r.text());
    args.append(retry.text());

    ChildProcess child(QStringLiteral("full-disk"), args);
    QVERIFY(child.started());
    QCOMPARE(child.wait(), 0);
    const QStringList lines = child.lines();
    const QByteArray all = lines.join(u'\n').toUtf8();
    if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("skip ")))
        QSKIP(qPrintable(lines.first()));
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^error "))).isEmpty(), all.constData());
    QVERIFY2(lines.value(0) == QLatin1String("full"), all.constData());

    // Each attempt either failed with the engine's reason and changed
    // nothing, or (when it fitted into the room left) was saved whole; they
    // cannot all fit.
    int failures = 0;
    for (int i = 0; i < attempts.size(); ++i) {
        const QString line = lines.value(1 + i);
        if (line.startsWith(QLatin1String("saved "))) {
            QCOMPARE(line, report("saved", attempts[i]));
            expectSaved(f, attempts[i]);
            continue;
        }
        QVERIFY2(line.startsWith(report("failed", attempts[i]) + u' '), qPrintable(line));
        const QStringList parts = line.split(u' ');
        QVERIFY2((parts.value(2).toInt() & 0xff) == expectedCode, qPrintable(line));
        QVERIFY2(!parts.mid(3).join(u' ').trimmed().isEmpty(), qPrintable(line));
        ++failures;
    }
    QVERIFY2(failures >= 1, all.constData());

    // The same connection still reads exactly what was stored.
    int at = 1 + int(attempts.size());
    QCOMPARE(lines.value(at++), QStringLiteral("integrity ok"));
    QStringList readBack;
    while (lines.value(at).startsWith(QLatin1String("app ")))
        readBack.append(lines.value(at++).mid(4));
    QCOMPARE(readBack, StoreSnapshot::describe(f.stored));

    // With room again, the same connection saves.
    QCOMPARE(lines.value(at++), report("saved", retry));
    expectSaved(f, retry);
    QCOMPARE(lines.value(at++), QStringLiteral("end"));

    Database db = f.install.open();
    const StoreSnapshot snap = StoreSnapshot::take(db);
    QCOMPARE(snap.integrity(), QStringLiteral("ok"));
    QVERIFY(snap.duplicates().isEmpty());
    QCOMPARE(snap.describe(), StoreSnapshot::describe(f.stored));
}

void TestStoreFailures::readOnly_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("whileOpen");
    QTest::addColumn<bool>("saving");
    // A read-only file, or a folder where the journal cannot be created, is
    // refused when opening. A file made read-only while open makes saving
    // fail. The journal is created when the database is opened and stays
    // open, so a folder made read-only afterwards does not stop saving.
    QTest::newRow("file, before opening") << false << false << false;
    QTest::newRow("folder, before opening") << true << false << false;
    QTest::newRow("file, while open") << false << true << false;
    QTest::newRow("folder, while open") << true << true << true;
}

void TestStoreFailures::readOnly()
{
    QFETCH(bool, folder);
    QFETCH(bool, whileOpen);
    QFETCH(bool, saving);
    Fixture f;
    prepare(f);
    if (QTest::currentTestFailed())
        return;
    const QString file = f.install.databaseFile();
    const QString target = folder ? f.install.dir() : file;
    const QList<SaveRequest> attempts = {{f.users[1], 6, 301}, {f.users[0], 2, 302}};
    const SaveRequest retry{f.users[1], 7, 303};

    std::optional<Database> db;
    if (whileOpen)
        db.emplace(f.install.open());
    WriteProtection protection(target);
    if (!protection.active())
        QSKIP(qPrintable(QStringLiteral("cannot make %1 read-only here: %2").arg(target, protection.failure())));
    if (whileOpen && !folder && !protection.bindsOpenFiles())
        QSKIP("permission bits do not bind a file that is already open; that needs the immutable attribute (root)");

    if (!whileOpen) {
        // Refused at once, with the file named and the reason given.
        try {
            db.emplace(f.install.open());
        } catch (const DbError& e) {
            QVERIFY2(e.message().startsWith(file), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QLatin1String("read-only")), qPrintable(e.message()));
        }
        QVERIFY2(!db.has_value(), "opened for saving, but saving cannot work");
        protection.lift();
        db.emplace(f.install.open());
    } else if (saving) {
        for (const SaveRequest& r : attempts) {
            r.saveTo(*db);
            expectSaved(f, r);
        }
        protection.lift();
    } else {
        for (const SaveRequest& r : attempts) {
            try {
                r.saveTo(*db);
                QFAIL(qPrintable(QStringLiteral("saved onto a read-only file: ") + r.text()));
            } catch (const DbError& e) {
                QVERIFY2(!e.message().trimmed().isEmpty(), "no message");
            }
        }
        // While the file stays read-only the engine may refuse to read (it
        // will not read past a journal it cannot roll back), but what it
        // reads is what was stored.
        try {
            const StoreSnapshot snap = StoreSnapshot::take(*db);
            QCOMPARE(snap.integrity(), QStringLiteral("ok"));
            QCOMPARE(snap.describe(), StoreSnapshot::describe(f.stored));
        } catch (const DbError& e) {
            qInfo("reading while read-only: %s", qPrintable(e.message()));
        }
        protection.lift();
        // Writable again, the same connection reads exactly what was stored.
        const StoreSnapshot snap = StoreSnapshot::take(*db);
        QCOMPARE(snap.integrity(), QStringLiteral("ok"));
        QCOMPARE(snap.describe(), StoreSnapshot::describe(f.stored));
    }
    // The connection goes on saving ...
    retry.saveTo(*db);
    expectSaved(f, retry);
    db.reset();

    // ... and the file holds exactly what was saved.
    Database reopened = f.install.open();
    const StoreSnapshot snap = StoreSnapshot::take(reopened);
    QCOMPARE(snap.integrity(), QStringLiteral("ok"));
    QCOMPARE(snap.describe(), StoreSnapshot::describe(f.stored));
}

void TestStoreFailures::secondCopy()
{
    Fixture f;
    prepare(f);
    if (QTest::currentTestFailed())
        return;
    const QStringList args{f.install.settingsFile(), f.install.databaseFile()};
    {
        Database first = f.install.open();
        ChildProcess second(QStringLiteral("second-copy"), args);
        QVERIFY(second.started());
        QCOMPARE(second.wait(), 0);
        const QString line = second.lines().value(0);
        QVERIFY2(line.startsWith(QStringLiteral("refused %1 ").arg(SQLITE_BUSY)), qPrintable(line));
        QVERIFY2(line.contains(f.install.databaseFile()), qPrintable(line));
        QVERIFY2(line.contains(QLatin1String("in use by another program")), qPrintable(line));

        // The first copy goes on working and loses nothing.
        for (const SaveRequest& r : {SaveRequest{f.users[1], 6, 401}, SaveRequest{f.users[0], 1, 402}}) {
            r.saveTo(first);
            expectSaved(f, r);
        }
        const StoreSnapshot snap = StoreSnapshot::take(first);
        QCOMPARE(snap.integrity(), QStringLiteral("ok"));
        QCOMPARE(snap.describe(), StoreSnapshot::describe(f.stored));
    }
    // Once the first copy has closed, another can open the file.
    ChildProcess later(QStringLiteral("second-copy"), args);
    QCOMPARE(later.wait(), 0);
    QCOMPARE(later.lines(), QStringList{QStringLiteral("opened")});
    Database db = f.install.open();
    QCOMPARE(StoreSnapshot::take(db).describe(), StoreSnapshot::describe(f.stored));
}

int main(int argc, char** argv)
{
    if (ChildProcess::isChild(argc, argv))
        return ChildProcess::runChild(
            argc, argv,
            {{QStringLiteral("full-disk"), fullDisk}, {QStringLiteral("second-copy"), test::secondCopyChild}});
    QCoreApplication app(argc, argv);
    TestStoreFailures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storefailures.moc"
