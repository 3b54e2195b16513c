/*
 * Checks the helpers that find and read the program's settings and files. These cover INI values
 * and numbered lists, path joining, quote and digit filters, and twip conversion. They also cover
 * the installation settings file, the places it is looked for, the user folders made and their
 * permissions, and the choice of configuration and database file. Every case writes into temporary
 * folders, and the shared m_tmp is overwritten row by row under fixed file names. The placement
 * cases follow start-up's order: InstallationPlaces::find decides which settings file applies,
 * then prepare makes the user's folders and settings and returns an empty string on success or the
 * failure's text. The core-file case runs in a forked child so that this process keeps its own
 * limits.
 */
#include "store/engine/NewDatabaseFile.h"
#include "support/FileModes.h"
#include "support/ScratchRoots.h"
#include "support/TestInstall.h"
#include "util/Configuration.h"
#include "util/IniFile.h"
#include "util/InstallSettings.h"
#include "util/InstallationPlaces.h"
#include "util/ProcessHardening.h"
#include "util/TextUtil.h"
#include "util/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#ifdef __linux__
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace velarin;
using velarin::test::writeFile;

// Runs without a GUI. Each private slot is a QTest case, and each _data slot feeds rows to the
// slot of the same name.
class TestUtil : public QObject
{
    Q_OBJECT

private slots:
    void readIniString_data();
    void readIniString();
    void readIniStringMissingFile();
    void joinPath_data();
    void joinPath();
    void textHelpers_data();
    void textHelpers();
    void twipsConversion();
    void configFileChoice();
    void numberedList();
    void longNumberedList();
    void noCoreDumps();
    void databaseFileChoice_data();
    void databaseFileChoice();
    void installSettings_data();
    void installSettings();
    void installSettingsProblems_data();
    void installSettingsProblems();
    void installationPlaces_data();
    void installationPlaces();
    void userPlacesPrepared();
    void userPlacesNotPrepared();
    void userPlacesClosedToOthers();
    void systemSettingsOpenToEveryone_data();
    void systemSettingsOpenToEveryone();
    void rootsFromEnvironment_data();
    void rootsFromEnvironment();
    void firstStart_data();
    void firstStart();

private:
    // One scratch folder for the whole test object. The INI cases rewrite t.ini in it for every
    // row, so no row may rely on what an earlier one left.
    QTemporaryDir m_tmp;
};

void TestUtil::readIniString_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Shared by the rows that look up an existing or a missing key in an ordinary one-section
    // file.
    const QByteArray base = "[General]\nDataDirectory=/data/x\n";
    QTest::newRow("plain") << base << "General"
                           << "DataDirectory"
                           << "/data/x";
    // Section and key names match whatever their case.
    QTest::newRow("case of section and key") << base << "gEnErAl"
                                             << "DATADIRECTORY"
                                             << "/data/x";
    // Blanks around the value are trimmed, and blanks between words inside it are kept.
    QTest::newRow("blanks around value") << QByteArray("[S]\nk =   a b  \n") << "S"
                                         << "k"
                                         << "a b";
    // A pair of double quotes around the value is removed, and blanks inside the quotes survive
    // the trimming. A single unmatched quote stays part of the value, as the next row shows.
    QTest::newRow("quotes removed") << QByteArray("[S]\nk=\" padded \"\n") << "S"
                                    << "k"
                                    << " padded ";
    QTest::newRow("one quote kept") << QByteArray("[S]\nk=\"half\n") << "S"
                                    << "k"
                                    << "\"half";
    // An empty value, or one that is empty once its quotes are removed, returns the default
    // instead of an empty string.
    QTest::newRow("empty value gives default") << QByteArray("[S]\nk=\n") << "S"
                                               << "k"
                                               << "DEF";
    QTest::newRow("empty quotes give default") << QByteArray("[S]\nk=\"\"\n") << "S"
                                               << "k"
                                               << "DEF";
    QTest::newRow("missing key") << base << "General"
                                 << "Nope"
                                 << "DEF";
    QTest::newRow("missing section") << base << "Other"
                                     << "DataDirectory"
                                     << "DEF";
    // A key is looked for only in the named section, never in the one before it.
    QTest::newRow("key in other section") << QByteArray("[A]\nk=1\n[B]\nj=2\n") << "B"
                                          << "k"
                                          << "DEF";
    // CR LF line ends read the same as LF, with no CR left in the value.
    QTest::newRow("CRLF") << QByteArray("[S]\r\nk=v\r\n") << "S"
                          << "k"
                          << "v";
    // Commas, backslashes and semicolons inside a value are neither escapes nor separators.
    QTest::newRow("commas and backslashes kept") << QByteArray("[S]\nk=a,b\\c;d\n") << "S"
                                                 << "k"
                                                 << "a,b\\c;d";
    // When a key repeats in one section, the first occurrence wins.
    QTest::newRow("first of two") << QByteArray("[S]\nk=1\nk=2\n") << "S"
                                  << "k"
                                  << "1";
    // A line starting with a semicolon is a comment, so only the later k=2 counts.
    QTest::newRow("comment line") << QByteArray("[S]\n;k=1\nk=2\n") << "S"
                                  << "k"
                                  << "2";
    // Long values are cut: 300 characters come back as the first 253.
    QTest::newRow("253 of 300") << (QByteArray("[S]\nk=") + QByteArray(300, 'x') + "\n") << "S"
                                << "k" << QString(253, u'x');
    // Sections of the same name, in any case, are searched as one. The key absent from the first
    // [S] is found in the later [s].
    QTest::newRow("section named twice") << QByteArray("[S]\na=1\n[T]\nk=x\n[s]\nk=2\n") << "S"
                                         << "k"
                                         << "2";
    // Across sections named twice the first occurrence still wins, so 1 and not 2 comes back.
    QTest::newRow("first of two in sections named twice") << QByteArray("[S]\nk=1\n[T]\n[S]\nk=2\n") << "S"
                                                          << "k"
                                                          << "1";
    // The first match ends the search even when its value is empty, so the default comes back
    // rather than the later 2.
    QTest::newRow("empty first hides a later one") << QByteArray("[S]\nk=\nk=2\n") << "S"
                                                   << "k"
                                                   << "DEF";
    // A line with an opening bracket but no closing one does not start a section, so k still
    // belongs to [S].
    QTest::newRow("unclosed bracket keeps the section") << QByteArray("[S]\n[T\nk=1\n") << "S"
                                                        << "k"
                                                        << "1";
    // Keys before any section header belong to no section and are never found.
    QTest::newRow("key before any section") << QByteArray("k=1\n[S]\n") << "S"
                                            << "k"
                                            << "DEF";
    // Case is ignored beyond ASCII too: Ä in the file matches ä in the name, and the final sigma
    // matches capital Σ.
    QTest::newRow("case of non-ASCII names")
        << QByteArray("[\xc3\x84RGER]\n\xcf\x82=1\n") << QString::fromUtf8("ärger") << QString::fromUtf8("Σ") << "1";
    // A byte that is not valid UTF-8 is read as Latin-1, while valid UTF-8, as in the next row, is
    // decoded as UTF-8.
    QTest::newRow("latin-1 byte") << QByteArray("[S]\nk=Jos\xe9\n") << "S"
                                  << "k" << QString::fromUtf8("José");
    QTest::newRow("utf-8") << QByteArray("[S]\nk=M\xc3\xbcller\n") << "S"
                           << "k" << QString::fromUtf8("Müller");
}

void TestUtil::readIniString()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const QString file = m_tmp.filePath(QStringLiteral("t.ini"));
    writeFile(file, ini);
    // "DEF" is passed as the default so that a row can tell a fallback from a value found in the
    // file.
    QCOMPARE(ReadIniString(file, section, key, QStringLiteral("DEF")), expected);
}

void TestUtil::readIniStringMissingFile()
{
    // A file that does not exist yields the default instead of an error.
    QCOMPARE(ReadIniString(m_tmp.filePath(QStringLiteral("absent.ini")), "S", "k", "DEF"), QStringLiteral("DEF"));
    // A folder where a file is expected is a read failure too.
    QCOMPARE(ReadIniString(m_tmp.path(), "S", "k", "DEF"), QStringLiteral("DEF"));
}

void TestUtil::joinPath_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Exactly one separator is put between the parts, and it is added only when neither side
    // already supplies one.
    QTest::newRow("plain") << "/opt/v"
                           << "velarin.dat"
                           << "/opt/v/velarin.dat";
    QTest::newRow("dir ends with separator") << "/opt/v/"
                                             << "a.ini"
                                             << "/opt/v/a.ini";
    QTest::newRow("name begins with separator") << "/opt/v"
                                                << "/a.ini"
                                                << "/opt/v/a.ini";
    // When both sides supply a separator, both are kept. Nothing collapses the double slash.
    QTest::newRow("both keep both") << "/opt/v/"
                                    << "/a.ini"
                                    << "/opt/v//a.ini";
    // An empty folder still gets the separator, so the name lands at the root.
    QTest::newRow("empty dir") << ""
                               << "8710.mdb"
                               << "/8710.mdb";
    QTest::newRow("root") << "/"
                          << "8710.mdb"
                          << "/8710.mdb";
}

void TestUtil::joinPath()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(JoinPath(dir, name), expected);
    // The same rows again, with backslashes and the separator passed as the third argument. The
    // separator is a parameter rather than fixed to the slash.
    QCOMPARE(JoinPath(QString(dir).replace('/', '\\'), QString(name).replace('/', '\\'), "\\"),
             QString(expected).replace('/', '\\'));
}

void TestUtil::textHelpers_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("sql");
    // Columns are the input, then the expected results of DigitsOnly, FixQuotes and SqlText for
    // it.
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
    // DigitsOnly drops every character but the digits, and text with no single quote passes
    // FixQuotes and SqlText unchanged.
    QTest::newRow("ssn") << "123-45-6789"
                         << "123456789"
                         << "123-45-6789"
                         << "123-45-6789";
    // Each single quote is doubled, the form a quote takes inside an SQL string literal.
    QTest::newRow("one quote") << "O'Brien"
                               << ""
                               << "O''Brien"
                               << "O''Brien";
    // Quotes already doubled are doubled again, two becoming four, so the text must be passed
    // through only once.
    QTest::newRow("two quotes") << "a''b"
                                << ""
                                << "a''''b"
                                << "a''''b";
    // SqlText also trims blanks and FixQuotes does not. A blanks-only input becomes empty with
    // SqlText.
    QTest::newRow("blanks") << "   "
                            << ""
                            << "   "
                            << "";
    // Both effects at once: SqlText trims the outer blanks and doubles the quote, while DigitsOnly
    // keeps just the 7.
    QTest::newRow("padded") << "  d'Arc 7 "
                            << "7"
                            << "  d''Arc 7 "
                            << "d''Arc 7";
    // The quote is doubled and nothing else changes, so the whole text stays inside one literal.
    QTest::newRow("injection") << "'); DROP TABLE USERS;--"
                               << ""
                               << "''); DROP TABLE USERS;--"
                               << "''); DROP TABLE USERS;--";
}

void TestUtil::textHelpers()
{
    QFETCH(QString, in);
    QFETCH(QString, digits);
    QFETCH(QString, fixed);
    QFETCH(QString, sql);
    QCOMPARE(DigitsOnly(in), digits);
    QCOMPARE(FixQuotes(in), fixed);
    QCOMPARE(SqlText(in), sql);
}

void TestUtil::twipsConversion()
{
    // Twips become pixels at 15 to one, rounded to the nearest: 9480 / 15 = 632, 7 / 15 = 0.47
    // gives 0, and 8 / 15 = 0.53 gives 1.
    QCOMPARE(twips(9480), 632);
    QCOMPARE(twips(15), 1);
    QCOMPARE(twips(7), 0);
    QCOMPARE(twips(8), 1);
    // Negative values round symmetrically: -15 gives -1.
    QCOMPARE(twips(-15), -1);
    // Each of x, y, width and height is divided on its own: 240 → 16, 3705 → 247, 1515 → 101, 375
    // → 25.
    QCOMPARE(twipsRect(240, 3705, 1515, 375), QRect(16, 247, 101, 25));
}

void TestUtil::installSettings_data()
{
    // The lines of the [Database] section for this row. The engine is kept as an int so the table
    // can hold it.
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("described"); // the server as messages name it; empty: not read
    using Engine = InstallSettings::Engine;
    // Without an Engine line the local file is used, and Host and Name are not read into the
    // server settings.
    QTest::newRow("no engine: the file") << QByteArray("Password=KEY\nHost=db\nName=x\n") << int(Engine::LocalFile)
                                         << "";
    // SQLCipher, named in any case, also means the local file.
    QTest::newRow("sqlcipher") << QByteArray("Engine=SQLCipher\nPassword=KEY\n") << int(Engine::LocalFile) << "";
    // Blanks around the equals sign and mixed case in the engine name are accepted. Every server
    // field is read, and the port appears after the host as host:port.
    QTest::newRow("postgresql")
        << QByteArray("Engine = PostgreSQL\nHost=db.school.example\nPort=6543\nName=velarin\nUser=desk\n"
                      "Password=KEY\nSslMode=verify-full\nSslRootCert=/etc/ca.crt\n")
        << int(Engine::Server) << "database \"velarin\" on server db.school.example:6543 as user \"desk\"";
    // With no Port line the description shows the host alone.
    QTest::newRow("postgresql, standard port")
        << QByteArray("Engine=postgresql\nHost=db\nName=v\nUser=u\nPassword=KEY\n") << int(Engine::Server)
        << "database \"v\" on server db as user \"u\"";
    // A name that is close to a known one but not equal is Unknown, and the server fields stay
    // empty.
    QTest::newRow("a name the program does not know")
        << QByteArray("Engine=postgres\nPassword=KEY\n") << int(Engine::Unknown) << "";
}

void TestUtil::installSettings()
{
    QFETCH(QByteArray, database);
    QFETCH(int, engine);
    QFETCH(QString, described);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("installation.cfg"));
    // A [Links] section follows [Database], so the row also checks that a second section is read
    // from the same file.
    writeFile(file, "[Database]\n" + database + "\n[Links]\nMakerHome=https://example.org\n");
    const InstallSettings s = InstallSettings::read(file);
    QCOMPARE(int(s.engine), engine);
    QCOMPARE(s.databasePassword, QStringLiteral("KEY"));
    QCOMPARE(s.makerHomeUrl, QStringLiteral("https://example.org"));
    // For the non-server engines none of the server fields are filled.
    if (described.isEmpty()) {
        QVERIFY(s.server.host.isEmpty() && s.server.name.isEmpty() && s.server.password.isEmpty());
        return;
    }
    QCOMPARE(s.server.describe(), described);
    // The server gets the password, yet describe, the text messages show, never contains it.
    QCOMPARE(s.server.password, QStringLiteral("KEY"));
    QVERIFY(!s.server.describe().contains(QStringLiteral("KEY")));
    if (database.contains("SslMode")) {
        QCOMPARE(s.server.sslMode, QStringLiteral("verify-full"));
        QCOMPARE(s.server.sslRootCert, QStringLiteral("/etc/ca.crt"));
    }
}

void TestUtil::installSettingsProblems_data()
{
    using Problem = InstallSettings::Problem;
    // Each row either writes its content, leaves the file missing, or puts a folder at the file's
    // path.
    QTest::addColumn<QString>("kind"); // "file" with `content`, "missing" or "folder"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("said"); // in the description after the file's name
    QTest::newRow("missing") << "missing" << QByteArray() << int(Problem::Missing) << "is missing";
    // A folder at the settings path has its own problem, distinct from a missing file.
    QTest::newRow("a folder") << "folder" << QByteArray() << int(Problem::NotAFile) << "is a folder";
    // NUL bytes make the file NotSettings even though a Database section and a Password line are
    // present.
    QTest::newRow("binary") << "file" << QByteArray("[Database]\nPassword=KEY\n") + QByteArray(3, '\0')
                            << int(Problem::NotSettings) << "not an installation settings file";
    // Text with entries but no section header is not taken as settings either.
    QTest::newRow("text without sections") << "file" << QByteArray("Password=KEY\nsome words\n")
                                           << int(Problem::NotSettings) << "not an installation settings file";
    QTest::newRow("empty") << "file" << QByteArray() << int(Problem::NotSettings)
                           << "not an installation settings file";
    QTest::newRow("no password") << "file" << QByteArray("[Database]\nEngine=sqlcipher\n[Links]\nMakerHome=x\n")
                                 << int(Problem::NoPassword) << "no Password entry";
    // Blanks and another case inside the brackets still name the Database section, since the
    // problem is NoPassword and not NotSettings. An empty Password counts as none.
    QTest::newRow("empty password") << "file" << QByteArray(" [ database ]\nPassword=\n") << int(Problem::NoPassword)
                                    << "no Password entry";
    // A server may let its user in without a password.
    QTest::newRow("server without password")
        << "file" << QByteArray("[Database]\nEngine=postgresql\nHost=db\nName=v\nUser=u\n") << int(Problem::None) << "";
}

void TestUtil::installSettingsProblems()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(int, problem);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("installation.cfg"));
    // The "missing" rows write nothing, so the path stays absent.
    if (kind == QLatin1String("file"))
        writeFile(file, content);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(file));
    const InstallSettings s = InstallSettings::read(file);
    QCOMPARE(int(s.problem), problem);
    // Only a file without a problem has an empty description. The one such row is the server row,
    // hence the engine check.
    if (said.isEmpty()) {
        QVERIFY(s.describeProblem().isEmpty());
        QCOMPARE(int(s.engine), int(InstallSettings::Engine::Server));
        return;
    }
    // A description begins with the file's path and a blank line, names the problem, and never
    // shows the password.
    QVERIFY2(s.describeProblem().startsWith(file + QStringLiteral("\n\n")), qPrintable(s.describeProblem()));
    QVERIFY2(s.describeProblem().contains(said), qPrintable(s.describeProblem()));
    QVERIFY(!s.describeProblem().contains(QStringLiteral("KEY")));
    // Whenever the problem is not the password itself, no password is kept from the file.
    if (problem != int(InstallSettings::Problem::NoPassword))
        QVERIFY(s.databasePassword.isEmpty());
}

void TestUtil::installationPlaces_data()
{
    // Which installation settings exist: in the program folder, the user's
    // own, the system-wide ones ("folder": a folder of that name).
    QTest::addColumn<QString>("inProgram");
    QTest::addColumn<bool>("userOwn");
    QTest::addColumn<bool>("system");
    // Which file find is expected to choose, and whether it should be marked for writing.
    QTest::addColumn<QString>("expected"); // "program", "user", "user to write" or "system"
    // Settings in the program folder take precedence over the user's and the system's.
    QTest::newRow("program folder") << "file" << true << true << "program";
    // A program folder's settings that cannot be read are reported, not
    // passed over for another place.
    QTest::newRow("program folder, settings a folder") << "folder" << false << false << "program";
    // When no settings exist anywhere, the user's file is chosen and marked to be written by
    // prepare.
    QTest::newRow("first start") << "" << false << false << "user to write";
    QTest::newRow("user's own") << "" << true << false << "user";
    QTest::newRow("user's own before the system's") << "" << true << true << "user";
    QTest::newRow("system's when the user has none") << "" << false << true << "system";
}

void TestUtil::installationPlaces()
{
    QFETCH(QString, inProgram);
    QFETCH(bool, userOwn);
    QFETCH(bool, system);
    QFETCH(QString, expected);
    QTemporaryDir root;
    // The program folder is usr/bin inside the scratch root, so the documents folder can be
    // checked as usr/share/velarin beside it.
    const QString program = root.filePath("usr/bin");
    const InstallationPlaces::Roots roots = test::rootsIn(root.path());
    QVERIFY(QDir().mkpath(program));
    if (inProgram == QLatin1String("file"))
        writeFile(program + "/installation.cfg", "[Database]\nPassword=P\n");
    else if (inProgram == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(program + "/installation.cfg"));
    if (userOwn)
        writeFile(roots.configHome + "/velarin/installation.cfg", "[Database]\nPassword=U\n");
    if (system)
        writeFile(roots.systemFolder + "/installation.cfg", "[Database]\nEngine=postgresql\n");

    const InstallationPlaces places = InstallationPlaces::find(program, roots);
    QCOMPARE(places.programDir(), program);
    // With settings in the program folder, every place is that folder and nothing is written for
    // the user.
    if (expected == QLatin1String("program")) {
        QVERIFY(places.inProgramFolder());
        QCOMPARE(places.settingsFile(), program + "/installation.cfg");
        QCOMPARE(places.configDir(), program);
        QCOMPARE(places.dataDir(), program);
        QCOMPARE(places.documentsDir(), program);
        QVERIFY(!places.writesUserSettings());
        return;
    }
    QVERIFY(!places.inProgramFolder());
    // The system file is chosen only where the row expects it; otherwise it is the user's own
    // under the config home.
    QCOMPARE(places.settingsFile(), expected == QLatin1String("system")
                                        ? roots.systemFolder + "/installation.cfg"
                                        : roots.configHome + "/velarin/installation.cfg");
    QCOMPARE(places.writesUserSettings(), expected == QLatin1String("user to write"));
    // The configuration file is the user's, whichever settings are read.
    QCOMPARE(places.configDir(), roots.configHome + "/velarin");
    QCOMPARE(places.dataDir(), roots.dataHome + "/velarin");
    // The documents folder sits beside the program's bin folder, at usr/share/velarin, whichever
    // settings are used.
    QCOMPARE(places.documentsDir(), root.filePath("usr/share/velarin"));
}

void TestUtil::userPlacesPrepared()
{
    QTemporaryDir root;
    const QString program = root.filePath("bin");
    QVERIFY(QDir().mkpath(program));
    // The data home's parent exists already with its own permissions.
    QVERIFY(QDir().mkpath(root.filePath("home/.local")));
    QVERIFY(QFile::setPermissions(root.filePath("home/.local"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                    QFile::ReadOther | QFile::ExeOther));
    // The roots are set by hand here, so the parent folders of the new ones are known to the test.
    const InstallationPlaces::Roots roots = {.configHome = root.filePath("home/.config"),
                                             .dataHome = root.filePath("home/.local/share"),
                                             .systemFolder = root.filePath("etc")};
    const InstallationPlaces first = InstallationPlaces::find(program, roots);
    // The empty string means prepare succeeded. A failure would come back as its text.
    QCOMPARE(first.prepare("[Database]\nPassword=SHIPPED\n"), QString());

    // For files the test's user owns, Qt reports the User bits together with the Owner ones, so
    // this is mode 0700.
    const auto privateFolder =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    // The config home, its velarin folder, the data home and its velarin folder, all made by
    // prepare, are private to the user.
    for (const QString& folder : {roots.configHome, first.configDir(), roots.dataHome, first.dataDir()})
        QCOMPARE(QFileInfo(folder).permissions(), privateFolder);
    // The folder that existed before keeps its read permission for others.
    QCOMPARE(QFileInfo(root.filePath("home/.local")).permissions() & QFile::ReadOther, QFile::ReadOther);
    // The shipped settings are written readable and writable by the owner only, mode 0600.
    QCOMPARE(QFileInfo(first.settingsFile()).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(InstallSettings::read(first.settingsFile()).databasePassword, QStringLiteral("SHIPPED"));

    // The next start reads what the first wrote and replaces nothing, even
    // when the user changed it.
    writeFile(first.settingsFile(), "[Database]\nPassword=CHANGED\n");
    const InstallationPlaces next = InstallationPlaces::find(program, roots);
    // The second start finds the settings file in place and so does not mark it for writing.
    QVERIFY(!next.writesUserSettings());
    QCOMPARE(next.prepare("[Database]\nPassword=SHIPPED\n"), QString());
    QCOMPARE(InstallSettings::read(next.settingsFile()).databasePassword, QStringLiteral("CHANGED"));
    // Nor does a start that raced the first one to the file.
    QCOMPARE(first.prepare("[Database]\nPassword=SHIPPED\n"), QString());
    QCOMPARE(InstallSettings::read(next.settingsFile()).databasePassword, QStringLiteral("CHANGED"));
}

void TestUtil::userPlacesNotPrepared()
{
    QTemporaryDir root;
    // A file where the data folder's parent should be.
    writeFile(root.filePath("share"), "not a folder");
    const InstallationPlaces places =
        InstallationPlaces::find(root.filePath("bin"), {.configHome = root.filePath("config"),
                                                        .dataHome = root.filePath("share"),
                                                        .systemFolder = root.filePath("etc")});
    const QString failure = places.prepare("[Database]\nPassword=P\n");
    // The failure's text names the path that could not be made.
    QVERIFY2(failure.contains(root.filePath("share")), qPrintable(failure));
    // notPrepared turns a failure of prepare into settings whose description has the same form as
    // a read problem: the file's path, a blank line, then the reason.
    const InstallSettings s = InstallSettings::notPrepared(places.settingsFile(), failure);
    QVERIFY2(s.describeProblem().startsWith(places.settingsFile() + "\n\n"), qPrintable(s.describeProblem()));
    QVERIFY2(s.describeProblem().contains(failure), qPrintable(s.describeProblem()));
}

// Folders and settings that an earlier version or the user left open to
// others are closed again at the next start; the folders above them are the
// user's own business and keep their permissions.
void TestUtil::userPlacesClosedToOthers()
{
    QTemporaryDir root;
    const InstallationPlaces::Roots roots = {.configHome = root.filePath("home/.config"),
                                             .dataHome = root.filePath("home/.local/share"),
                                             .systemFolder = root.filePath("etc")};
    writeFile(roots.configHome + "/velarin/installation.cfg", "[Database]\nPassword=OWN\n");
    QVERIFY(QDir().mkpath(roots.dataHome + "/velarin"));
    // Folders set to 0755 and the settings file to 0644, readable by everyone.
    for (const QString& folder : {roots.configHome, roots.configHome + "/velarin", roots.dataHome + "/velarin"})
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(roots.configHome + "/velarin/installation.cfg").constData(), 0644), 0);

    const InstallationPlaces places = InstallationPlaces::find(root.filePath("bin"), roots);
    QVERIFY(!places.writesUserSettings());
    // prepare tightens permissions even when it has no settings to write.
    QCOMPARE(places.prepare("[Database]\nPassword=SHIPPED\n"), QString());
    QCOMPARE(test::modeOf(places.configDir()), 0700);
    QCOMPARE(test::modeOf(places.dataDir()), 0700);
    QCOMPARE(test::modeOf(places.settingsFile()), 0600);
    // The config home keeps 0755. Only the program's own folders and its settings file are closed.
    QCOMPARE(test::modeOf(roots.configHome), 0755);
    QCOMPARE(InstallSettings::read(places.settingsFile()).databasePassword, QStringLiteral("OWN"));
    // With the file closed again, no warning about its permissions is left.
    QCOMPARE(places.settingsWarning(), QString());
}

void TestUtil::systemSettingsOpenToEveryone_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("warned");
    // Only the read bit for others triggers the warning: 0644 warns, while group-readable 0640 and
    // 0600 do not.
    QTest::newRow("readable by every user") << 0644 << true;
    QTest::newRow("readable by a group") << 0640 << false;
    QTest::newRow("readable by root only") << 0600 << false;
}

// The system-wide settings hold the server's password: readable by every
// user of the computer, they get a warning (the program never changes them).
void TestUtil::systemSettingsOpenToEveryone()
{
    QFETCH(int, mode);
    QFETCH(bool, warned);
    QTemporaryDir root;
    const InstallationPlaces::Roots roots = test::rootsIn(root.path());
    const QString system = roots.systemFolder + "/installation.cfg";
    writeFile(system, "[Database]\nEngine=postgresql\nPassword=SERVER\n");
    QCOMPARE(::chmod(QFile::encodeName(system).constData(), mode_t(mode)), 0);
    const InstallationPlaces places = InstallationPlaces::find(root.filePath("bin"), roots);
    // No user file exists, so the system-wide file is the one chosen.
    QCOMPARE(places.settingsFile(), system);
    const QString warning = places.settingsWarning();
    QCOMPARE(!warning.isEmpty(), warned);
    if (warned) {
        // The warning names the file and says it is readable by every user, without quoting the
        // password.
        QVERIFY2(warning.contains(system) && warning.contains("every user"), qPrintable(warning));
        QVERIFY(!warning.contains("SERVER"));
    }
    // prepare with no shipped text succeeds and leaves the system file's mode exactly as it was.
    QCOMPARE(places.prepare({}), QString());
    QCOMPARE(test::modeOf(system), mode);
}

void TestUtil::rootsFromEnvironment_data()
{
    // HOME, XDG_CONFIG_HOME, XDG_DATA_HOME ("-": not set); the roots
    // expected, or a part of the problem reported.
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("expectedConfig");
    QTest::addColumn<QString>("expectedData");
    QTest::addColumn<QString>("problem");
    // Only HOME set: the roots are HOME/.config and HOME/.local/share.
    QTest::newRow("home only") << "/home/ann"
                               << "-"
                               << "-"
                               << "/home/ann/.config"
                               << "/home/ann/.local/share"
                               << "";
    // A trailing slash on an XDG value is removed.
    QTest::newRow("both set") << "/home/ann"
                              << "/srv/cfg/"
                              << "/srv/data"
                              << "/srv/cfg"
                              << "/srv/data"
                              << "";
    // An empty value is treated the same as an unset one.
    QTest::newRow("empty values are unset") << "/home/ann"
                                            << ""
                                            << ""
                                            << "/home/ann/.config"
                                            << "/home/ann/.local/share"
                                            << "";
    // A relative XDG_CONFIG_HOME is ignored in favour of the HOME fallback, while the absolute
    // data home is kept.
    QTest::newRow("relative config home ignored") << "/home/ann"
                                                  << "cfg"
                                                  << "/srv/data"
                                                  << "/home/ann/.config"
                                                  << "/srv/data"
                                                  << "";
    QTest::newRow("relative data home ignored") << "/home/ann"
                                                << "/srv/cfg"
                                                << "./data"
                                                << "/srv/cfg"
                                                << "/home/ann/.local/share"
                                                << "";
    // Without HOME or XDG values, both roots are empty and the problem names HOME.
    QTest::newRow("home unset") << "-"
                                << "-"
                                << "-"
                                << ""
                                << ""
                                << "HOME is not set";
    QTest::newRow("home empty") << ""
                                << "-"
                                << "-"
                                << ""
                                << ""
                                << "HOME is not set";
    // A relative HOME is rejected, and the problem quotes the value given.
    QTest::newRow("home relative") << "ann"
                                   << "-"
                                   << "-"
                                   << ""
                                   << ""
                                   << "HOME is \"ann\", not the full path";
    // With both XDG values absolute, HOME is not needed and no problem is reported.
    QTest::newRow("home unset, both set") << "-"
                                          << "/srv/cfg"
                                          << "/srv/data"
                                          << "/srv/cfg"
                                          << "/srv/data"
                                          << "";
    // The absolute config root is kept, while the relative data root would need HOME, so it is
    // empty and the problem is reported.
    QTest::newRow("home unset, data home relative") << "-"
                                                    << "/srv/cfg"
                                                    << "data"
                                                    << "/srv/cfg"
                                                    << ""
                                                    << "HOME is not set";
}

void TestUtil::rootsFromEnvironment()
{
    QFETCH(QString, home);
    QFETCH(QString, configHome);
    QFETCH(QString, dataHome);
    QFETCH(QString, expectedConfig);
    QFETCH(QString, expectedData);
    QFETCH(QString, problem);
    const QHash<QString, QString> variables = {
        {"HOME", home}, {"XDG_CONFIG_HOME", configHome}, {"XDG_DATA_HOME", dataHome}};
    // rootsFrom takes a lookup function instead of reading the process environment, so each row
    // supplies its own variables. "-" maps to a null string meaning unset, while "" passes through
    // as an empty value.
    const InstallationPlaces::Roots roots = InstallationPlaces::rootsFrom([&variables](const char* name) {
        const QString value = variables.value(QString::fromLatin1(name));
        return value == QLatin1String("-") ? QString() : value;
    });
    QCOMPARE(roots.configHome, expectedConfig);
    QCOMPARE(roots.dataHome, expectedData);
    // The system folder is fixed, whatever the environment holds.
    QCOMPARE(roots.systemFolder, QStringLiteral("/etc/velarin"));
    if (problem.isEmpty()) {
        QCOMPARE(roots.problem, QString());
        return;
    }
    QVERIFY2(roots.problem.contains(problem), qPrintable(roots.problem));
    // The user's places cannot be made without a home; a program folder
    // that holds its settings does not need one.
    QTemporaryDir root;
    // Without usable roots, prepare for the user's places fails with exactly the roots' problem
    // text.
    QCOMPARE(InstallationPlaces::find(root.filePath("bin"), roots).prepare("[Database]\nPassword=P\n"), roots.problem);
    writeFile(root.filePath("dist/installation.cfg"), "[Database]\nPassword=P\n");
    // A program folder holding its own installation.cfg prepares without any home.
    QCOMPARE(InstallationPlaces::find(root.filePath("dist"), roots).prepare({}), QString());
}

void TestUtil::firstStart_data()
{
    QTest::addColumn<bool>("programFolder");
    QTest::addColumn<QString>("dataDirectory");
    QTest::addColumn<QStringList>("inDataFolder"); // a name ending in "/" is a folder
    QTest::addColumn<bool>("expected");
    // A name of the form a database creation leaves behind, which first-start detection passes
    // over.
    const QString passing = "velarin.dat.velarin-new-Ab12Cd";
    QTest::newRow("new user") << false << "" << QStringList() << true;
    // Leftovers of an interrupted creation, including the journal beside one, still mean a first
    // start.
    QTest::newRow("new user, a first start cut short")
        << false << "" << QStringList{passing, passing + "-journal"} << true;
    // A DataDirectory in the configuration means the data lives elsewhere, so this is not a first
    // start.
    QTest::newRow("DataDirectory names a share") << false << "/media/share" << QStringList() << false;
    // A backups folder shows the program ran here before.
    QTest::newRow("database moved away, backups left") << false << "" << QStringList{"backups/"} << false;
    // Any other file in the data folder also shows an earlier run.
    QTest::newRow("database moved away, side 1 left") << false << "" << QStringList{"Last8710.pdf"} << false;
    // One character short of the leftover form, the name is not a leftover and counts as the
    // user's file.
    QTest::newRow("a file the user named like a passing one")
        << false << "" << QStringList{"velarin.dat.velarin-new-Ab12C"} << false;
    // Settings in the program folder never lead to a first start.
    QTest::newRow("program folder") << true << "" << QStringList() << false;
}

// A database is made only at a user's first start: never for a program
// folder, never when the configuration names where the data is, never when
// the data folder shows that the program ran here before.
void TestUtil::firstStart()
{
    QFETCH(bool, programFolder);
    QFETCH(QString, dataDirectory);
    QFETCH(QStringList, inDataFolder);
    QFETCH(bool, expected);
    QTemporaryDir root;
    if (programFolder)
        writeFile(root.filePath("bin/installation.cfg"), "[Database]\nPassword=P\n");
    const InstallationPlaces places = InstallationPlaces::find(root.filePath("bin"), test::rootsIn(root.path()));
    // prepare makes the data folder before the row fills it.
    QCOMPARE(places.prepare("[Database]\nPassword=P\n"), QString());
    for (const QString& name : inDataFolder) {
        if (name.endsWith(u'/'))
            QVERIFY(QDir().mkpath(places.dataDir() + "/" + name));
        else
            writeFile(places.dataDir() + "/" + name, "x");
    }
    // What start-up passes over: what a creation of the database left.
    const QStringList leftovers = NewDatabaseFile::leftoversOf(places.dataDir() + "/velarin.dat");
    QCOMPARE(places.firstStart(dataDirectory, leftovers), expected);
}

void TestUtil::configFileChoice()
{
    QTemporaryDir dir;
    const QString d = dir.path();
    // With no file present the default velarin.ini is chosen, and an existing velarin.ini is
    // chosen too.
    QCOMPARE(Configuration::ConfigFilePath(d, "velarin"), d + "/velarin.ini");
    writeFile(d + "/velarin.ini", "[General]\n");
    QCOMPARE(Configuration::ConfigFilePath(d, "velarin"), d + "/velarin.ini");
    writeFile(d + "/8710.ini", "[General]\n");
    // Once 8710.ini exists as a file it is preferred, even beside velarin.ini.
    QCOMPARE(Configuration::ConfigFilePath(d, "velarin"), d + "/8710.ini");
    // A folder named 8710.ini is not a file.
    QTemporaryDir dir2;
    QDir(dir2.path()).mkdir("8710.ini");
    QCOMPARE(Configuration::ConfigFilePath(dir2.path(), "velarin"), dir2.path() + "/velarin.ini");
}

void TestUtil::numberedList()
{
    const QString file = m_tmp.filePath(QStringLiteral("lists.ini"));
    // Service2 comes back trimmed. Service3 is missing, so the list stops and Service4 is left
    // out.
    writeFile(file, "[Service]\nService1=Coast Guard\nService2=  Space Force \nService4=Gap\n"
                    "[GradePC]\nGradePC2=Second only\n");
    QCOMPARE(Configuration::ReadNumberedList(file, "Service"), QStringList({"Coast Guard", "Space Force"}));
    // A list whose first entry is numbered 2 is empty, since numbering must start at 1.
    QCOMPARE(Configuration::ReadNumberedList(file, "GradePC"), QStringList());
    // A missing file gives an empty list.
    QCOMPARE(Configuration::ReadNumberedList(m_tmp.filePath("none.ini"), "Service"), QStringList());
}

// Every entry of a long list, in order, up to the first gap; keys in any
// case, other sections between.
void TestUtil::longNumberedList()
{
    constexpr int Entries = 20000;
    QByteArray ini = "[Service]\n";
    QStringList expected;
    for (int i = 1; i <= Entries; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Odd entries are written with "Service" and even ones with "SERVICE", so key matching
        // must ignore case.
        ini += (i % 2 ? "Service" : "SERVICE") + n + "=Unit " + n + "\n";
        expected << QStringLiteral("Unit %1").arg(i);
        // Halfway through, another section interrupts and [service] reopens the list in lower
        // case. The list continues across the break.
        if (i == Entries / 2)
            ini += "[GradePC]\nGradePC1=Grade\n[service]\n";
    }
    // Number Entries + 1 is skipped, so this entry lies after the gap and is not in the list.
    ini += "Service" + QByteArray::number(Entries + 2) + "=after the gap\n";
    const QString file = m_tmp.filePath(QStringLiteral("long.ini"));
    writeFile(file, ini);
    QCOMPARE(Configuration::ReadNumberedList(file, "Service"), expected);
    // The GradePC entry is found even though it sits between Service entries.
    QCOMPARE(Configuration::ReadNumberedList(file, "GradePC"), QStringList{"Grade"});
}

// In a child process, so that this one keeps its own settings: after the
// call the process is not dumpable and may write no core file, even where
// both were allowed before.
void TestUtil::noCoreDumps()
{
#ifndef __linux__
    QSKIP("core files are turned off on Linux only");
#else
    // The child changes only its own limits. The parent just waits for its exit code.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child leaves with _exit, so no exit handlers or test cleanup run on its copy of the
    // parent's state.
    if (child == 0) {
        // First, core files are allowed as far as possible: the soft limit is raised to the hard
        // one and the process marked dumpable. Then the call has something to turn off.
        rlimit limit{};
        ::getrlimit(RLIMIT_CORE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_CORE, &limit);
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        // Exit code 10 means that allowing core files did not take effect, so the later checks
        // would prove nothing.
        if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 1)
            ::_exit(10);
        if (!DisableCoreDumps())
            ::_exit(11);
        if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0)
            ::_exit(12);
        // Both the soft and the hard limit must be 0. Exit codes 11 to 13 name the check that
        // failed.
        if (::getrlimit(RLIMIT_CORE, &limit) != 0 || limit.rlim_cur != 0 || limit.rlim_max != 0)
            ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    // The test passes only if the child exited normally with status 0, meaning every check passed.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
#endif
}

void TestUtil::databaseFileChoice_data()
{
    QTest::addColumn<QStringList>("programFiles");
    QTest::addColumn<QStringList>("dataFiles");
    QTest::addColumn<QString>("dataDirectory"); // "<data>" stands for the data folder
    QTest::addColumn<QString>("expected");      // "<prog>/x" or "<data>/x"

    // The program folder is searched first, in the order velarin.dat, velarin.mdb, 8710.mdb.
    QTest::newRow("dat first") << QStringList{"velarin.dat", "velarin.mdb", "8710.mdb"} << QStringList{"velarin.dat"}
                               << "<data>"
                               << "<prog>/velarin.dat";
    QTest::newRow("mdb before 8710") << QStringList{"velarin.mdb", "8710.mdb"} << QStringList{} << "<data>"
                                     << "<prog>/velarin.mdb";
    // Any candidate in the program folder beats every file in the data folder.
    QTest::newRow("8710.mdb") << QStringList{"8710.mdb"} << QStringList{"velarin.dat"} << "<data>"
                              << "<prog>/8710.mdb";
    // The data folder, named by DataDirectory, is searched in the same order, so velarin.mdb comes
    // before 8710.mdb.
    QTest::newRow("data dir") << QStringList{} << QStringList{"velarin.mdb", "8710.mdb"} << "<data>"
                              << "<data>/velarin.mdb";
    QTest::newRow("data dir trailing slash") << QStringList{} << QStringList{"velarin.dat"} << "<data>/"
                                             << "<data>/velarin.dat";
    // When no candidate exists, the last one, 8710.mdb in the data folder, is returned, so a path
    // always comes back.
    QTest::newRow("none: sixth candidate") << QStringList{} << QStringList{} << "<data>"
                                           << "<data>/8710.mdb";
    // With no configuration there is no data folder, and the name is joined to an empty folder,
    // giving /8710.mdb.
    QTest::newRow("no data dir") << QStringList{} << QStringList{} << ""
                                 << "/8710.mdb";
}

void TestUtil::databaseFileChoice()
{
    QFETCH(QStringList, programFiles);
    QFETCH(QStringList, dataFiles);
    QFETCH(QString, dataDirectory);
    QFETCH(QString, expected);
    QTemporaryDir prog, data;
    for (const QString& f : programFiles)
        writeFile(prog.filePath(f), "x");
    for (const QString& f : dataFiles)
        writeFile(data.filePath(f), "x");
    const QString config = prog.filePath("velarin.ini");
    // The configuration file is written only when the row names a data folder, and its path is
    // passed in either way.
    if (!dataDirectory.isEmpty())
        writeFile(config,
                  "[General]\nDataDirectory=" + QString(dataDirectory).replace("<data>", data.path()).toUtf8() + "\n");
    // The placeholders in the expected path are replaced by the real temporary folders.
    expected.replace("<prog>", prog.path()).replace("<data>", data.path());
    QCOMPARE(Configuration::DatabaseFilePath(prog.path(), "velarin", config), expected);
}

QTEST_GUILESS_MAIN(TestUtil)
#include "tst_util.moc"
