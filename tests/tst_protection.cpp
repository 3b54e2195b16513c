// A database protected by the user's password: the key derived from the
// password with the salt and parameters the file itself carries, the change
// of key all or nothing (killed at each step, a full disk, a read-only
// folder), and a protected file closed to the shared key and the sqlcipher
// shell.
#include "store/backup/Leftovers.h"
#include "store/catalogue/Roster.h"
#include "store/engine/Database.h"
#include "store/engine/DatabaseKey.h"
#include "store/engine/DbError.h"
#include "store/engine/PasswordHeader.h"
#include "store/engine/Rekey.h"
#include "store/engine/RekeyError.h"
#include "support/ChildProcess.h"
#include "support/ExpectDbError.h"
#include "support/FileSystemFaults.h"
#include "support/RecordSamples.h"
#include "support/SqlCipherShell.h"
#include "support/StoreRecord.h"
#include "support/StoreSnapshot.h"
#include "support/TestInstall.h"
#include "util/StepWatch.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace velarin;
using velarin::test::ChildProcess;
using velarin::test::expectDbError;
using velarin::test::SqlCipherShell;
using velarin::test::StoreSnapshot;
using velarin::test::TestInstall;

namespace {

// Light parameters keep the tests quick; the default ones are the
// benchmark's.
constexpr int TestPasses = 1;
// TestPasses and TestMemoryLog2 go into every PasswordHeader::fresh call that these tests make.
// derivation checks that a fresh header reads both values back unchanged.
constexpr int TestMemoryLog2 = 16;

// The passwords of the tests by name; "shared" is the installation's key.
QString passwordNamed(const QString& name)
{
    // Any other name, "shared" included, gives an empty string. keyFor and newKey turn "shared"
    // aside before they reach here.
    if (name == QLatin1String("first"))
        return QStringLiteral("correct horse battery staple");
    // The second password holds letters and a symbol outside ASCII, so changing from the first
    // password to it passes such text through the derivation.
    if (name == QLatin1String("second"))
        return QStringLiteral("Ünïcode pässwörd ✈");
    return {};
}

// The key `name` gives for the file `file` as it is now: a password with the
// header the file carries.
DatabaseKey keyFor(const QString& name, const QString& file, const QString& sharedKey)
{
    // "shared" ignores the file's header. The installation's key is used as given, whatever the
    // file now carries.
    if (name == QLatin1String("shared"))
        return DatabaseKey(sharedKey);
    PasswordHeader header;
    // The salt and parameters come from the file itself, so the key matches the one the file was
    // protected with. For any other kind, a fresh random header is used instead, and the tests
    // expect that key to be refused.
    if (PasswordHeader::read(file, &header) != PasswordHeader::Kind::Password)
        header = PasswordHeader::fresh(TestPasses, TestMemoryLog2); // a key that cannot fit
    return DatabaseKey::fromPassword(passwordNamed(name), header);
}

// A new key for `name`, as protecting or changing the password makes it.
DatabaseKey newKey(const QString& name, const QString& sharedKey)
{
    if (name == QLatin1String("shared"))
        return DatabaseKey(sharedKey);
    // Each call makes a fresh header with a new random part, so two calls with the same name give
    // different keys. Reopening an existing file therefore needs keyFor, not newKey.
    return DatabaseKey::fromPassword(passwordNamed(name), PasswordHeader::fresh(TestPasses, TestMemoryLog2));
}

// Names only the database file, with no backups, a null date and an empty writtenWhole, for the
// Leftovers checks made after a rekey.
Leftovers::Places placesOf(const QString& databaseFile)
{
    return {.databaseFile = databaseFile, .backups = nullptr, .today = QDate(), .writtenWhole = {}};
}

// The SHA-256 of the whole file, in hex, proves that a refused open or rekey left the bytes
// untouched. A file that cannot be opened gives an empty array.
QByteArray digestOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// An install whose database holds a group, two applicants and applications.
struct Filled
{
    TestInstall install;
    QStringList snapshot;
    // Holds the id of the first applicant, so tests can store further records under it after a
    // rekey.
    qint32 applicant = 0;

    // Opens the installation's database and adds one group, two applicants with accented and
    // apostrophe names, and one record for each. It keeps their description as the snapshot that
    // every test compares against after a rekey.
    Filled()
    {
        Database db = install.open();
        const qint32 group = Roster::addGroup(db, QStringLiteral("Protected"));
        applicant = Roster::addApplicant(db, "José", "", "Müller-Ñúñez", group);
        const qint32 b = Roster::addApplicant(db, "Seán", "D'Arcy", "O'Brien", group);
        test::storeRecord(db, test::sampleRecord(1), applicant, QStringLiteral("First"));
        test::storeRecord(db, test::sampleRecord(2), b, QStringLiteral("Second"));
        snapshot = describe(db);
    }

    // Joins the integrity result, the applicants, the groups and the stored records into one list,
    // so a single QCOMPARE catches any loss across a rekey.
    static QStringList describe(Database& db)
    {
        const StoreSnapshot snap = StoreSnapshot::take(db);
        return QStringList{snap.integrity()} + snap.applicants() + snap.groups() + snap.describe();
    }

    QString file() const { return install.databaseFile(); }
    QString shared() const { return install.password(); }

    // Protects the database, under the shared key, with the password `name`.
    void protect(const QString& name) const
    {
        // Opens with the installation's default key and passes the shared key as the old one, so
        // it assumes the file is not yet protected.
        Database db = install.open();
        Rekey::run(db, DatabaseKey(shared()), newKey(name, shared()));
    }
};

// Child mode "rekey FILE SHARED FROM TO STEP": changes the key of FILE from
// the password FROM to TO ("shared" for the installation's key SHARED) and
// kills itself at STEP (a step of Rekey::run as StepWatch names it).
int rekeyAndDie(const QStringList& args)
{
    // The mode takes exactly FILE SHARED FROM TO STEP. Any other count returns 2, which differs
    // from the 1 returned for a database error.
    if (args.size() != 5)
        return 2;
    const QString file = args[0];
    const QString killAt = args[4];
    try {
        // The current key is computed once from the header the file now carries, and the same
        // value is passed to Rekey::run as the old key.
        const DatabaseKey current = keyFor(args[2], file, args[1]);
        Database db = Database::open(file, current);
        // The hook is installed after the open, so only steps reported during Rekey::run can
        // match. "killed" is reported before SIGKILL, so the parent knows the process died at the
        // named step and not from some other failure.
        StepWatch::set([killAt](const char* step) {
            if (killAt == QLatin1String(step)) {
                ChildProcess::report(QStringLiteral("killed"));
                ::raise(SIGKILL);
            }
        });
        // If no step matches STEP, the rekey runs to its end and "completed" is reported.
        Rekey::run(db, current, newKey(args[3], args[1]));
        ChildProcess::report(QStringLiteral("completed"));
    } catch (const DbError& e) {
        // simplified() puts the message on one line, since the parent reads the child's reports
        // line by line.
        ChildProcess::report(QStringLiteral("error ") + e.message().simplified());
        return 1;
    }
    return 0;
}

} // namespace

class TestProtection : public QObject
{
    Q_OBJECT

private slots:
    void headerOfFile_data();
    void headerOfFile();
    void derivation();
    void protectChangeRemove();
    void wrongPasswordLeavesFileAlone();
    void killedWhileRekeying_data();
    void killedWhileRekeying();
    void rekeyRefused_data();
    void rekeyRefused();
    void copyToolReadsPasswordFile_data();
    void copyToolReadsPasswordFile();
};

void TestProtection::headerOfFile_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("kind");
    // On their own these sixteen bytes form the first row. Their first ten bytes also fill out
    // each marked row: six leading bytes plus ten makes the sixteen that derivation checks a
    // header has.
    const QByteArray random = QByteArray::fromHex("8f0c3a77e1d24b90a3c5d6e7f8091a2b");
    QTest::newRow("shared key's random salt") << random << int(PasswordHeader::Kind::Shared);
    // A plain SQLite start counts as Shared, just like bytes without the mark.
    QTest::newRow("plain sqlite") << QByteArray("SQLite format 3\0", 16) << int(PasswordHeader::Kind::Shared);
    QTest::newRow("default parameters") << QByteArray::fromHex("564c5031031a") + random.left(10)
                                        << int(PasswordHeader::Kind::Password);
    QTest::newRow("least parameters") << QByteArray::fromHex("564c5031010d") + random.left(10)
                                      << int(PasswordHeader::Kind::Password);
    // These rows keep the leading bytes of the default row and change a single byte, as their
    // names say. A marked start with values out of range is Unsupported, not Shared.
    QTest::newRow("no passes") << QByteArray::fromHex("564c5031001a") + random.left(10)
                               << int(PasswordHeader::Kind::Unsupported);
    QTest::newRow("too many passes") << QByteArray::fromHex("564c5031ff1a") + random.left(10)
                                     << int(PasswordHeader::Kind::Unsupported);
    QTest::newRow("too little memory") << QByteArray::fromHex("564c5031030c") + random.left(10)
                                       << int(PasswordHeader::Kind::Unsupported);
    QTest::newRow("more memory than a desk has")
        << QByteArray::fromHex("564c50310340") + random.left(10) << int(PasswordHeader::Kind::Unsupported);
    // With one byte of the leading mark changed, the file is no longer taken as protected at all
    // and reads as Shared.
    QTest::newRow("another mark") << QByteArray::fromHex("564c5032031a") + random.left(10)
                                  << int(PasswordHeader::Kind::Shared);
    // Only six bytes here; headerOfFile cuts the file down to them, so reading ends inside the
    // header.
    QTest::newRow("shorter than a header")
        << QByteArray::fromHex("564c5031031a") << int(PasswordHeader::Kind::Unreadable);
}

void TestProtection::headerOfFile()
{
    QFETCH(QByteArray, start);
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("start.dat"));
    // The 1008 padding bytes make the file longer than the header in every row but the last.
    test::writeFile(file, start + QByteArray(1008, 'x'));
    // A start shorter than the header replaces the padded file with the start alone, so read meets
    // the end of the file.
    if (start.size() < PasswordHeader::Size)
        test::writeFile(file, start);
    PasswordHeader header;
    QCOMPARE(int(PasswordHeader::read(file, &header)), kind);
    // Only a Password result fills the header, and its bytes must be the file's first Size bytes,
    // unchanged.
    if (kind == int(PasswordHeader::Kind::Password))
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(header.bytes().data()), PasswordHeader::Size), start);
}

void TestProtection::derivation()
{
    const PasswordHeader header = PasswordHeader::fresh(TestPasses, TestMemoryLog2);
    // The bytes of a fresh header must parse as Password, so fresh never writes parameters that
    // read would reject.
    QCOMPARE(PasswordHeader::parse(QByteArray(reinterpret_cast<const char*>(header.bytes().data()), 16)),
             PasswordHeader::Kind::Password);
    QCOMPARE(header.passes(), TestPasses);
    QCOMPARE(header.memoryLog2(), TestMemoryLog2);
    // Fresh headers differ in their random part.
    QVERIFY(PasswordHeader::fresh().bytes() != PasswordHeader::fresh().bytes());

    const SecretBytes key = header.derive(QStringLiteral("Ünïcode"));
    QCOMPARE(key.size(), PasswordHeader::KeySize);
    // The same password typed in another Unicode form (decomposed) gives the
    // same key; another password or another salt another key.
    QVERIFY(header.derive(QStringLiteral("U\u0308ni\u0308code")) == key);
    QVERIFY(!(header.derive(QStringLiteral("Unicode")) == key));
    QVERIFY(!(PasswordHeader::fresh(TestPasses, TestMemoryLog2).derive(QStringLiteral("Ünïcode")) == key));

    // What the keyring keeps gives the same key back.
    const DatabaseKey derived = DatabaseKey::fromPassword(QStringLiteral("Ünïcode"), header);
    // stored() is what the keyring keeps. fromStored must rebuild the same engine key from it, and
    // must give nullopt for a copy cut to its first 40 bytes.
    const std::optional<DatabaseKey> restored = DatabaseKey::fromStored(derived.stored().view());
    QVERIFY(restored);
    QVERIFY(restored->engineKey() == derived.engineKey());
    QVERIFY(restored->fits(header));
    QVERIFY(!DatabaseKey::fromStored(derived.stored().view().first(40)));
    // The engine's key: x'<key><salt>' in hexadecimal.
    const QByteArray engine = derived.engineKey().view().toByteArray();
    // 48 bytes written as hex make 96 digits, plus x and two quotes: 99 characters.
    QCOMPARE(engine.size(), 2 * 48 + 3);
    QVERIFY(engine.startsWith("x'") && engine.endsWith("'"));
    // The header's first sixteen bytes appear in hex inside the engine key.
    QVERIFY(engine.contains(QByteArray(reinterpret_cast<const char*>(header.bytes().data()), 16).toHex()));
}

void TestProtection::protectChangeRemove()
{
    if (TestInstall::serverEngine())
        QSKIP("the local file only");
    Filled f;
    const QString file = f.file();
    {
        Database db = f.install.open();
        // The same db handle is used after the rekey, so Rekey::run must leave it open on the new
        // file.
        Rekey::run(db, DatabaseKey(f.shared()), newKey(QStringLiteral("first"), f.shared()));
        // The connection is open again, on the new file.
        QCOMPARE(Filled::describe(db), f.snapshot);
        // A record stored under the password must survive the later change and removal, so the
        // snapshot is taken again.
        test::storeRecord(db, test::sampleRecord(3), f.applicant, QStringLiteral("Under the password"));
        f.snapshot = Filled::describe(db);
    }
    PasswordHeader header;
    QCOMPARE(PasswordHeader::read(file, &header), PasswordHeader::Kind::Password);
    QCOMPARE(header.passes(), TestPasses);
    // A protected file must have no read permission for group or others.
    QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    {
        // Another computer: nothing but the file and the password.
        Database db = Database::open(file, DatabaseKey::fromPassword(passwordNamed("first"), header));
        QCOMPARE(Filled::describe(db), f.snapshot);
    }
    // Neither the shared key nor the shell with it reads the file.
    const DbError shared = expectDbError([&] { Database::open(file, DatabaseKey(f.shared())); });
    QCOMPARE(shared.kind(), DbError::Kind::NotADatabase);
    QVERIFY2(shared.message().contains(QStringLiteral("protected by a password")), qPrintable(shared.message()));
    // Runs only where a sqlcipher shell program is found. The shell must fail and must not print
    // the applicants' count.
    if (!SqlCipherShell::program().isEmpty()) {
        const SqlCipherShell::Result r =
            SqlCipherShell::run(file, f.shared(), QStringLiteral("SELECT count(*) FROM USERS;"));
        QVERIFY2(r.exitCode != 0 && !r.output.contains(u'2'), qPrintable(r.output + r.errors));
    }

    // Change: the first password no longer opens it, the second does.
    {
        // keyFor reads the salt that the protect step wrote into the file.
        const DatabaseKey first = keyFor(QStringLiteral("first"), file, f.shared());
        Database db = Database::open(file, first);
        Rekey::run(db, first, newKey(QStringLiteral("second"), f.shared()));
    }
    // After the change, the first password with the file's new header is refused.
    QCOMPARE(expectDbError([&] { Database::open(file, keyFor(QStringLiteral("first"), file, f.shared())); }).kind(),
             DbError::Kind::NotADatabase);
    {
        const DatabaseKey second = keyFor(QStringLiteral("second"), file, f.shared());
        Database db = Database::open(file, second);
        QCOMPARE(Filled::describe(db), f.snapshot);
        // Remove: back to the shared key, which every older program opens.
        Rekey::run(db, second, DatabaseKey(f.shared()));
    }
    // After removal, the file no longer carries the password header.
    QCOMPARE(PasswordHeader::read(file), PasswordHeader::Kind::Shared);
    {
        Database db = Database::open(file, DatabaseKey(f.shared()));
        QCOMPARE(Filled::describe(db), f.snapshot);
    }
    if (!SqlCipherShell::program().isEmpty()) {
        const SqlCipherShell::Result r =
            SqlCipherShell::run(file, f.shared(), QStringLiteral("SELECT count(*) FROM USERS;"));
        QCOMPARE(r.output.trimmed(), QStringLiteral("2"));
    }
    // A completed rekey must leave no leftovers beside the database.
    QCOMPARE(Leftovers::find(placesOf(file)), QStringList());
}

void TestProtection::wrongPasswordLeavesFileAlone()
{
    if (TestInstall::serverEngine())
        QSKIP("the local file only");
    Filled f;
    const QString file = f.file();
    f.protect(QStringLiteral("first"));
    const QByteArray before = digestOf(file);
    // Both an exclusive read-write open and a read-only open with the wrong password must fail.
    // The file must keep its digest and gain no journal.
    for (const Database::Mode mode : {Database::Mode::ExclusiveReadWrite, Database::Mode::ReadOnly}) {
        const DbError e =
            expectDbError([&] { Database::open(file, keyFor(QStringLiteral("second"), file, f.shared()), mode); });
        QCOMPARE(e.kind(), DbError::Kind::NotADatabase);
        QVERIFY2(e.message().contains(QStringLiteral("The password does not open the database file")),
                 qPrintable(e.message()));
    }
    QCOMPARE(digestOf(file), before);
    QVERIFY(!QFileInfo::exists(file + QStringLiteral("-journal")));
}

void TestProtection::killedWhileRekeying_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("step");
    // Five steps times three transitions make fifteen rows. Each step name gets the "rekey "
    // prefix, the form the child compares with the step StepWatch reports.
    for (const char* name : {"created", "exported", "flushed", "checked", "renamed"}) {
        const QString step = QStringLiteral("rekey ") + QLatin1String(name);
        QTest::addRow("protect, killed %s", name) << "shared"
                                                  << "first" << step;
        QTest::addRow("change, killed %s", name) << "first"
                                                 << "second" << step;
        QTest::addRow("remove, killed %s", name) << "second"
                                                 << "shared" << step;
    }
}

void TestProtection::killedWhileRekeying()
{
    if (TestInstall::serverEngine())
        QSKIP("the local file only");
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, step);
    Filled f;
    const QString file = f.file();
    // A change or a removal starts from a protected file, so it is first protected with the FROM
    // password.
    if (from != QLatin1String("shared"))
        f.protect(from);
    ChildProcess child(QStringLiteral("rekey"), {file, f.shared(), from, to, step});
    QVERIFY(child.started());
    QCOMPARE(child.waitForLine(QStringLiteral("killed")), QStringLiteral("killed"));
    // The test expects -1 from wait for a child that killed itself.
    QCOMPARE(child.wait(), -1);

    // The next start: the leftovers go, and the file opens with exactly one
    // of the two keys, the new one once it has the database's name.
    Leftovers::remove(placesOf(file));
    QCOMPARE(Leftovers::find(placesOf(file)), QStringList());
    // Renaming is the last step.
    const bool renamed = step == QLatin1String("rekey renamed");
    const QString opens = renamed ? to : from;
    const QString refuses = renamed ? from : to;
    QCOMPARE(expectDbError([&] { Database::open(file, keyFor(refuses, file, f.shared())); }).kind(),
             DbError::Kind::NotADatabase);
    Database db = Database::open(file, keyFor(opens, file, f.shared()));
    QCOMPARE(Filled::describe(db), f.snapshot);
}

void TestProtection::rekeyRefused_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("read-only folder") << "read-only folder";
    QTest::newRow("full disk") << "full disk";
}

void TestProtection::rekeyRefused()
{
    if (TestInstall::serverEngine())
        QSKIP("the local file only");
    QFETCH(QString, fault);
    Filled f;
    const QString file = f.file();
    Database db = f.install.open();
    const QByteArray before = digestOf(file);
    // Stays empty in the full-disk row, so the reset below does nothing there.
    std::optional<test::WriteProtection> readOnly;
    rlimit unlimited{};
    // Saves the current file-size limit so it can be restored after the rekey, whichever fault was
    // set.
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    if (fault == QLatin1String("read-only folder")) {
        readOnly.emplace(f.install.dir());
        QVERIFY2(readOnly->active(), qPrintable(readOnly->failure()));
    } else {
        // Files of this process cannot grow past half the database's size:
        // the new file cannot be completed, as on a full disk.
        rlimit limit = unlimited;
        // Half the current size: a 40960-byte file allows each file of this process only 20480
        // bytes.
        limit.rlim_cur = rlim_t(QFileInfo(file).size() / 2);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    bool refused = false;
    try {
        // Run on the open connection; a RekeyError is the only accepted outcome.
        Rekey::run(db, DatabaseKey(f.shared()), newKey(QStringLiteral("first"), f.shared()));
    } catch (const RekeyError& e) {
        refused = true;
        // The error must report the old key as still in force and the connection as open.
        QCOMPARE(e.keyInForce(), RekeyError::KeyInForce::Old);
        QVERIFY(!e.connectionClosed());
        QVERIFY2(e.message().contains(QStringLiteral("Nothing was changed")), qPrintable(e.message()));
    }
    // The limit and the signal handling are restored before the checks, so storing a record below
    // is not hit by the fault.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, signalBefore);
    readOnly.reset();
    QVERIFY(refused);
    QCOMPARE(digestOf(file), before);
    QCOMPARE(Leftovers::find(placesOf(file)), QStringList());
    // The connection still works with the old key, and saves.
    QString failure;
    try {
        // Storing through the same connection shows that it still works under the old key.
        test::storeRecord(db, test::sampleRecord(9), f.applicant, QStringLiteral("After the refusal"));
    } catch (const DbError& e) {
        failure = e.message();
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(PasswordHeader::read(file), PasswordHeader::Kind::Shared);
}

void TestProtection::copyToolReadsPasswordFile_data()
{
    QTest::addColumn<QByteArray>("passwordFile");
    QTest::addColumn<bool>("copies");
    QTest::newRow("the password") << passwordNamed("first").toUtf8() << true;
    // A trailing line end must still give the password that copies.
    QTest::newRow("the password with a line end") << passwordNamed("first").toUtf8() + "\n" << true;
    QTest::newRow("a wrong password") << QByteArray("not the password\n") << false;
    // Empty or wrong contents must make the tool fail and write no copy.
    QTest::newRow("an empty file") << QByteArray() << false;
}

// velarin-copydata reads the password of a protected file from a file named
// on its command line, and says nothing of it.
void TestProtection::copyToolReadsPasswordFile()
{
    if (TestInstall::serverEngine())
        QSKIP("the local file only");
    QFETCH(QByteArray, passwordFile);
    QFETCH(bool, copies);
    Filled f;
    f.protect(QStringLiteral("first"));
    const QString secretFile = f.install.path(QStringLiteral("password.txt"));
    test::writeFile(secretFile, passwordFile);
    const QString copy = f.install.path(QStringLiteral("copy.dat"));
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    // Both settings name the same installation. The copy is written under its shared key, which is
    // how it is opened below.
    tool.start(QStringLiteral(VELARIN_BIN_DIR "/velarin-copydata"),
               {QStringLiteral("--from"), f.install.settingsFile(), QStringLiteral("--from-file"), f.file(),
                QStringLiteral("--from-password-file"), secretFile, QStringLiteral("--to"), f.install.settingsFile(),
                QStringLiteral("--to-file"), copy});
    // With its input closed, the tool cannot wait for a password typed in.
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(60000));
    const QString output = QString::fromUtf8(tool.readAll());
    // The merged output must not contain any password text, right or wrong.
    QVERIFY2(!output.contains(passwordNamed("first")) && !output.contains(QStringLiteral("not the password")),
             qPrintable(output));
    // Success is judged on both the exit code and the existence of the copy.
    QCOMPARE(tool.exitCode() == 0, copies);
    QCOMPARE(QFileInfo::exists(copy), copies);
    if (copies) {
        Database db = Database::open(copy, DatabaseKey(f.shared()), Database::Mode::ReadOnly);
        QCOMPARE(Filled::describe(db), f.snapshot);
    }
}

int main(int argc, char** argv)
{
    // A process started as a child runs only the named mode and returns before any test setup.
    // "rekey" runs rekeyAndDie.
    if (ChildProcess::isChild(argc, argv))
        return ChildProcess::runChild(argc, argv, {{QStringLiteral("rekey"), rekeyAndDie}});
    QCoreApplication app(argc, argv);
    TestProtection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_protection.moc"
