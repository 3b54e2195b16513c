// Start-up: the loading window, the splash, the main window's choice and
// opening of its files, and the whole program run from a temporary install.
#include "startup/frmStartup.h"
#include "startup/splash.h"
#include "store/catalogue/Roster.h"
#include "store/engine/Database.h"
#include "store/engine/Statement.h"
#include "support/ChildProcess.h"
#include "support/FileSystemFaults.h"
#include "support/SeamDoubles.h"
#include "support/TcpRelay.h"
#include "support/TestInstall.h"
#include "ui/Session.h"
#include "ui/mainwindow/Form2.h"
#include "util/InstallSettings.h"
#include "util/Twips.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace velarin;
using velarin::test::ChildProcess;

namespace {

// The lines the program writes in unattended runs, without their prefix.
struct ProgramRun
{
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QStringList lines;
    QString stderrText;

    // The time stamp of "shown NAME", or -1.
    qint64 shownAt(const QString& name) const
    {
        for (const QString& line : lines) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() == 3 && parts[0] == QLatin1String("shown") && parts[1] == name)
                return parts[2].toLongLong();
        }
        return -1;
    }
    QStringList messages() const { return lines.filter(QRegularExpression(QStringLiteral("^message "))); }
    // A start that made the user's database offers once to protect it with
    // a password (the unattended run declines): no other message.
    bool onlyProtectionOffer() const
    {
        const QStringList said = messages();
        return said.isEmpty() ||
               (said.size() == 1 && said.first().contains(QStringLiteral("Protect it with a password of your own")));
    }
};

// Starts the program copied into `dir`; `starter` is a command that starts
// it (setpriv, to run it as another user); `variables` are set for it (a
// null value: the variable is unset).
bool startProgram(QProcess& process, const QString& dir, const QStringList& starter = {},
                  const QHash<QString, QString>& variables = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto v = variables.cbegin(); v != variables.cend(); ++v) {
        if (v.value().isNull())
            env.remove(v.key());
        else
            env.insert(v.key(), v.value());
    }
    env.insert(QStringLiteral("VELARIN_AUTOMATION"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir);
    const QString program = dir + QStringLiteral("/velarin");
    if (starter.isEmpty())
        process.start(program, {});
    else
        process.start(starter.first(), starter.mid(1) + QStringList{program});
    return process.waitForStarted(10000);
}

// Waits for the started program to end and collects what it said.
ProgramRun finishRun(QProcess& process, int timeoutMs)
{
    ProgramRun run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.stderrText = QString::fromUtf8(process.readAllStandardError());
    const QString prefix = QStringLiteral("velarin-automation: ");
    for (const QString& line : run.stderrText.split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            run.lines << line.mid(prefix.size());
    return run;
}

// Runs the program copied into `dir` (see startProgram).
ProgramRun runProgram(const QString& dir, int timeoutMs, const QStringList& starter = {},
                      const QHash<QString, QString>& variables = {})
{
    QProcess process;
    if (!startProgram(process, dir, starter, variables))
        return {};
    return finishRun(process, timeoutMs);
}

// Every entry under `dir` with its kind, permissions and, for files, the hash
// of its content: equal before and after when nothing was changed.
QStringList folderState(const QString& dir)
{
    QStringList state;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        QString entry =
            QDir(dir).relativeFilePath(info.filePath()) + u' ' + QString::number(int(info.permissions()), 16);
        if (info.isFile())
            entry += u' ' + QString::fromLatin1(test::fileDigest(info.filePath()).toHex());
        else
            entry += info.isDir() ? QStringLiteral(" folder") : QStringLiteral(" other");
        state << entry;
    }
    state.sort();
    return state;
}

// The program copied into the install's folder, runnable by every user.
bool copyProgram(const test::TestInstall& install)
{
    const QString binary = install.path(QStringLiteral("velarin"));
    return QFile::copy(QStringLiteral(VELARIN_BIN_DIR "/velarin"), binary) &&
           QFile::setPermissions(binary, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                             QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// The command that runs a program as an unprivileged user other than the
// owner of the test's files; empty when it cannot be done here.
QStringList otherUserCommand(QString* why)
{
    if (::geteuid() != 0)
        return {}; // the permissions bind this user already
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        *why = QStringLiteral("running as root without setpriv");
        return {};
    }
    return {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
            QStringLiteral("--clear-groups")};
}

// Child mode: the install's database on a small file system of its own that
// has no free inodes left, found through DataDirectory; runs the program and
// reports its exit, its messages and whether the file system changed.
// Arguments: the install's folder, the database file to copy there, the
// folder to mount the file system on.
int noFreeInodes(const QStringList& args)
{
    const QString dir = args.value(0), source = args.value(1), disk = args.value(2);
    QString why;
    if (!test::enterPrivateMountNamespace(&why)) {
        ChildProcess::report(QStringLiteral("skip ") + why);
        return 0;
    }
    if (mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              "size=16m,nr_inodes=64,mode=0755") != 0) {
        ChildProcess::report(QStringLiteral("skip cannot mount a tmpfs: ") + QString::fromLocal8Bit(strerror(errno)));
        return 0;
    }
    if (!QFile::copy(source, disk + QStringLiteral("/velarin.dat"))) {
        ChildProcess::report(QStringLiteral("error cannot copy the database onto the small file system"));
        return 1;
    }
    // Takes every inode that is left.
    QDir().mkpath(disk + QStringLiteral("/filler"));
    for (int i = 0;; ++i) {
        const QByteArray name = QFile::encodeName(disk + QStringLiteral("/filler/%1").arg(i));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        if (errno != ENOSPC) {
            ChildProcess::report(QStringLiteral("error cannot fill the inodes: ") +
                                 QString::fromLocal8Bit(strerror(errno)));
            return 1;
        }
        break;
    }
    int argc = 1;
    char name[] = "tst_startup";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const QStringList before = folderState(disk);
    const ProgramRun run = runProgram(dir, 60000);
    ChildProcess::report(
        QStringLiteral("exit %1 %2").arg(run.finished && run.status == QProcess::NormalExit).arg(run.exitCode));
    for (const QString& message : run.messages())
        ChildProcess::report(message);
    ChildProcess::report(folderState(disk) == before ? QStringLiteral("unchanged") : QStringLiteral("changed"));
    umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    return 0;
}

// The program laid out as the package installs it, with no installation
// settings beside it: <root>/usr/bin/velarin. Returns its folder, or an
// empty string when it cannot be copied.
QString installAsPackage(const QTemporaryDir& root)
{
    const QString program = root.filePath(QStringLiteral("usr/bin"));
    const QString binary = program + QStringLiteral("/velarin");
    if (!QDir().mkpath(program) || !QFile::copy(QStringLiteral(VELARIN_BIN_DIR "/velarin"), binary) ||
        !QFile::setPermissions(binary, QFile::permissions(binary) | QFile::ExeOwner))
        return {};
    return program;
}

// Environment variables by name.
using Variables = QHash<QString, QString>;

// The environment of a user whose home is `home`, as a desktop session
// sets it: HOME, and no XDG folders of its own.
QHash<QString, QString> homeOnly(const QString& home)
{
    return {{QStringLiteral("HOME"), home},
            {QStringLiteral("XDG_CONFIG_HOME"), QString()},
            {QStringLiteral("XDG_DATA_HOME"), QString()}};
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void serverCannotBeOpened_data();
    void serverCannotBeOpened();
    void databaseCannotBeOpened_data();
    void databaseCannotBeOpened();
    void filesChosenByLoad();
    void loadingWindow();
    void splashWindow();
    void splashClosesAtOnceWhenLoadFails();
    void wholeProgram_data();
    void wholeProgram();
    void brokenInstallation_data();
    void brokenInstallation();
    void userPlaces();
    void missingDatabaseNotMade_data();
    void missingDatabaseNotMade();
    void userEnvironment_data();
    void userEnvironment();
    void threeStartsAtOnce();
    void programWritesNoCoreFile();
    void noDisplay_data();
    void noDisplay();
};

void TestStartup::serverCannotBeOpened_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<QString>("reason");
    // PORT: a port on which nothing listens.
    QTest::newRow("server not reachable")
        << QByteArray("Engine=postgresql\nHost=127.0.0.1\nPort=PORT\nName=velarin\nUser=velarin\nPassword=SECRET\n")
        << "database \"velarin\" on server 127.0.0.1:PORT as user \"velarin\"|cannot be reached";
    QTest::newRow("no database named") << QByteArray("Engine=postgresql\nHost=127.0.0.1\nPassword=SECRET\n")
                                       << "no database or no user";
    QTest::newRow("unknown engine") << QByteArray("Engine=postgres\nPassword=SECRET\n") << "\"postgres\"";
}

// Installation settings that name a server, or an engine the program does
// not know: no file is looked for or made, and the message says why.
void TestStartup::serverCannotBeOpened()
{
    QFETCH(QByteArray, database);
    QFETCH(QString, reason);
    test::TcpRelay nowhere(1);
    nowhere.cut();
    const QByteArray port = QByteArray::number(nowhere.port());
    database.replace("PORT", port);
    reason.replace(QStringLiteral("PORT"), QString::fromLatin1(port));
    test::TestInstall install(false);
    test::writeFile(install.settingsFile(), "[Database]\n" + database);

    test::RecordingMessageBox messages;
    Session session;
    session.places = InstallationPlaces::programFolder(install.dir());
    session.settings = InstallSettings::read(install.settingsFile());
    Form2 form(session);
    QVERIFY(!form.load());
    QVERIFY(!session.hasDatabase());
    QCOMPARE(messages.requests().size(), 1);
    const auto shown = messages.last();
    QCOMPARE(shown.caption, QStringLiteral("Database Error"));
    QCOMPARE(shown.icon, MessageBox::Icon::Critical);
    QVERIFY2(shown.text.startsWith(QStringLiteral("Error encountered while attempting to open the database:")),
             qPrintable(shown.text));
    for (const QString& part : reason.split(u'|'))
        QVERIFY2(shown.text.contains(part), qPrintable(shown.text));
    QVERIFY(!shown.text.contains(QStringLiteral("SECRET")));
    QVERIFY(!QFile::exists(install.databaseFile()));
}

void TestStartup::databaseCannotBeOpened_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no database file") << "missing"
                                      << "";
    QTest::newRow("another password") << "wrongKey"
                                      << "cannot be read with the password";
    QTest::newRow("not a database") << "notDatabase"
                                    << "cannot be read with the password";
    QTest::newRow("held by another program") << "held"
                                             << "in use by another program";
    QTest::newRow("damaged") << "truncated"
                             << "";
    QTest::newRow("read-only") << "readOnly"
                               << "read-only";
}

void TestStartup::databaseCannotBeOpened()
{
    QFETCH(QString, problem);
    QFETCH(QString, reason);
    test::TestInstall install(problem != QLatin1String("missing"));
    const QString file = install.databaseFile();
    if (problem == QLatin1String("missing"))
        test::writeFile(install.path(QStringLiteral("velarin.ini")),
                        "[General]\nDataDirectory=" + QFile::encodeName(install.path(QStringLiteral("elsewhere"))) +
                            "\n");
    std::optional<Database> holder;
    if (problem == QLatin1String("wrongKey")) {
        QFile::remove(file);
        test::TestInstall::createDatabase(file, QStringLiteral("SOMETHING ELSE"));
    } else if (problem == QLatin1String("notDatabase")) {
        test::writeFile(file, QByteArray("This is a text file, not a database.\n").repeated(200));
    } else if (problem == QLatin1String("held")) {
        // Taken after the file is read below (closing a descriptor of the
        // file would drop this process's locks on it).
    } else if (problem == QLatin1String("truncated")) {
        {
            Database db = install.open();
            Roster::addGroup(db, QStringLiteral("Alpha"));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(1500));
    }
    // Read-only for this process, root included (see WriteProtection).
    std::optional<test::WriteProtection> protection;
    if (problem == QLatin1String("readOnly")) {
        protection.emplace(file);
        if (!protection->active())
            QSKIP(qPrintable(QStringLiteral("cannot make %1 read-only here: %2").arg(file, protection->failure())));
    }
    const QByteArray before = test::fileDigest(file);
    if (problem == QLatin1String("held"))
        holder.emplace(install.open());

    test::RecordingMessageBox messages;
    Session session;
    session.places = InstallationPlaces::programFolder(install.dir());
    session.settings = InstallSettings::read(install.settingsFile());
    Form2 form(session);
    QVERIFY(!form.load());
    QVERIFY(!form.isLoaded());
    QVERIFY(!session.hasDatabase());

    QCOMPARE(messages.requests().size(), 1);
    const auto shown = messages.last();
    QCOMPARE(shown.caption, QStringLiteral("Database Error"));
    QCOMPARE(shown.buttons, MessageBox::Buttons(MessageBox::Ok));
    if (problem == QLatin1String("missing")) {
        QCOMPARE(shown.icon, MessageBox::Icon::None);
        // The text of old, then every place the file was looked for.
        QVERIFY2(shown.text.startsWith(QStringLiteral("Error encountered while attempting to load the database.  If "
                                                      "you have not made any INI file or similar changes, you may "
                                                      "need to re-install this program.\n\n")),
                 qPrintable(shown.text));
        const QStringList places = {install.path(QStringLiteral("velarin.dat")),
                                    install.path(QStringLiteral("velarin.mdb")),
                                    install.path(QStringLiteral("8710.mdb")),
                                    install.path(QStringLiteral("elsewhere/velarin.dat")),
                                    install.path(QStringLiteral("elsewhere/velarin.mdb")),
                                    install.path(QStringLiteral("elsewhere/8710.mdb"))};
        QVERIFY2(shown.text.endsWith(u'\n' + places.join(u'\n')), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("DataDirectory")), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(session.ConfigFilePath), qPrintable(shown.text));
        return;
    }
    QCOMPARE(shown.icon, MessageBox::Icon::Critical);
    QVERIFY2(shown.text.contains(file), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
    QVERIFY(!shown.text.contains(session.settings.databasePassword));
    holder.reset();
    QCOMPARE(test::fileDigest(file), before);
}

void TestStartup::filesChosenByLoad()
{
    test::TestInstall install;
    test::writeFile(install.path(QStringLiteral("velarin.ini")), "[Service]\nService1=Coast Guard Auxiliary\n");
    test::RecordingMessageBox messages;
    {
        Session session;
        session.places = InstallationPlaces::programFolder(install.dir());
        session.settings = InstallSettings::read(install.settingsFile());
        Form2 form(session);
        QVERIFY(form.load());
        QCOMPARE(session.ConfigFilePath, install.path(QStringLiteral("velarin.ini")));
        QCOMPARE(session.DatabaseFilePath, install.databaseFile());
        QVERIFY(form.editor());
    }
    // "8710.ini" wins over the file named after the program.
    test::writeFile(install.path(QStringLiteral("8710.ini")), "[General]\n");
    Session session;
    session.places = InstallationPlaces::programFolder(install.dir());
    session.settings = InstallSettings::read(install.settingsFile());
    Form2 form(session);
    QVERIFY(form.load());
    QCOMPARE(session.ConfigFilePath, install.path(QStringLiteral("8710.ini")));
    QVERIFY(messages.requests().isEmpty());
}

void TestStartup::loadingWindow()
{
    frmStartup window;
    QCOMPARE(window.objectName(), QStringLiteral("frmStartup"));
    QCOMPARE(window.size(), twipsSize(1800, 690));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.windowType(), Qt::SplashScreen); // kept out of the task bar
    auto* label = window.findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Loading ..."));
    QCOMPARE(label->pos(), twipsPoint(300, 210));
    QVERIFY(label->font().bold());
    QVERIFY(label->font().italic());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(window.grab().toImage().pixelColor(2, 2), QColor(Qt::black));

    QSignalSpy activated(&window, &frmStartup::firstActivated);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(activated.count(), 1);
    // A later activation starts nothing again.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.hide();
    window.show();
    QTest::qWait(50);
    QCOMPARE(activated.count(), 1);
}

void TestStartup::splashWindow()
{
    int loads = 0;
    splash window([&loads] {
        ++loads;
        return true;
    });
    QCOMPARE(window.objectName(), QStringLiteral("splash"));
    QCOMPARE(window.size(), twipsSize(6600, 4935));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QVERIFY(timer->isActive()); // running from the moment the window exists
    QCOMPARE(timer->interval(), 4500);
    QVERIFY(!window.loadHasRun());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(loads, 1);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::qWait(50);
    QCOMPARE(loads, 1);

    // An early tick keeps the splash up for the rest of its time.
    window.Timer1_Timer();
    QVERIFY(window.isVisible());
    QVERIFY(!window.hasEnded());
    QVERIFY(timer->isActive());
    QVERIFY(timer->remainingTime() > 4000);
}

void TestStartup::splashClosesAtOnceWhenLoadFails()
{
    splash window([] { return false; });
    QElapsedTimer since;
    since.start();
    QVERIFY(!window.run());
    QVERIFY(window.hasEnded());
    QVERIFY(!window.isVisible());
    QVERIFY(since.elapsed() < 3000);
}

void TestStartup::wholeProgram_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("reachesMainWindow");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("normal start and close") << "normal" << true << "" << 0;
    QTest::newRow("no database file") << "missing" << false
                                      << "message Database Error: Error encountered while attempting to load the "
                                         "database."
                                      << 1;
    QTest::newRow("database held by another program")
        << "held" << false << "message Database Error: Error encountered while attempting to open the database file"
        << 1;
}

void TestStartup::wholeProgram()
{
    QFETCH(QString, setup);
    QFETCH(bool, reachesMainWindow);
    QFETCH(QString, message);
    QFETCH(int, exitCode);

    test::TestInstall install(setup != QLatin1String("missing"));
    const QString binary = install.path(QStringLiteral("velarin"));
    QVERIFY(QFile::copy(QStringLiteral(VELARIN_BIN_DIR "/velarin"), binary));
    QVERIFY(QFile::setPermissions(binary, QFile::permissions(binary) | QFile::ExeOwner));
    // Read before the hold: closing any descriptor of the file would drop this
    // process's locks on it.
    const QByteArray before = test::fileDigest(install.databaseFile());
    std::optional<Database> holder;
    if (setup == QLatin1String("held"))
        holder.emplace(install.open());

    QElapsedTimer wall;
    wall.start();
    const ProgramRun run = runProgram(install.dir(), 60000);
    QVERIFY2(run.finished, "the program did not end");
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.stderrText));

    const qint64 loading = run.shownAt(QStringLiteral("frmStartup"));
    const qint64 splashAt = run.shownAt(QStringLiteral("splash"));
    const qint64 mainAt = run.shownAt(QStringLiteral("Form2"));
    QVERIFY2(loading >= 0 && splashAt >= loading, qPrintable(run.lines.join('\n')));
    if (reachesMainWindow) {
        QVERIFY2(mainAt - splashAt >= 4500, qPrintable(run.lines.join('\n')));
        QVERIFY2(mainAt - splashAt < 15000, qPrintable(run.lines.join('\n')));
        QVERIFY(wall.elapsed() >= 4500);
        QVERIFY2(run.messages().isEmpty(), qPrintable(run.lines.join('\n')));
        // The loading window goes when the main window shows, while the main
        // window is still open, and is never shown again (lines matched whole).
        const qsizetype mainShown = run.lines.indexOf(QRegularExpression(QStringLiteral("shown Form2 \\d+")));
        const qsizetype loadingHidden = run.lines.indexOf(QRegularExpression(QStringLiteral("hidden frmStartup \\d+")));
        const qsizetype mainHidden = run.lines.indexOf(QRegularExpression(QStringLiteral("hidden Form2 \\d+")));
        QVERIFY2(mainShown >= 0 && loadingHidden > mainShown && mainHidden > loadingHidden,
                 qPrintable(run.lines.join('\n')));
        QCOMPARE(run.lines.filter(QRegularExpression(QStringLiteral("^shown frmStartup "))).size(), 1);
    } else {
        QCOMPARE(mainAt, qint64(-1));
        QCOMPARE(run.messages().size(), 1);
        QVERIFY2(run.messages().first().startsWith(message), qPrintable(run.messages().first()));
        // A start that cannot open its database ends without the splash's wait.
        QVERIFY2(wall.elapsed() < 4500, qPrintable(QString::number(wall.elapsed())));
    }
    holder.reset();
    if (setup == QLatin1String("held"))
        QCOMPARE(test::fileDigest(install.databaseFile()), before);
}

void TestStartup::brokenInstallation_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("asAnotherUser"); // the program runs as a user who does not own the files
    QTest::addColumn<QString>("named");      // "settings" or "database": the file the message names
    QTest::addColumn<QString>("cause");      // parts of the message, separated by |

    QTest::newRow("settings of another user") << "settingsPrivate" << true << "settings"
                                              << "installation settings file cannot be read|no permission to read it";
    QTest::newRow("settings a folder") << "settingsFolder" << false << "settings"
                                       << "installation settings file is a folder";
    QTest::newRow("settings garbage") << "settingsGarbage" << false << "settings"
                                      << "not an installation settings file";
    QTest::newRow("settings without password") << "settingsNoPassword" << false << "settings"
                                               << "no Password entry";
    QTest::newRow("database of another user") << "databasePrivate" << true << "database"
                                              << "no permission to read the database file";
    QTest::newRow("journal a folder") << "journalFolder" << false << "database"
                                      << "folder|named velarin.dat-journal";
    QTest::newRow("no free inodes") << "noInodes" << false << "database"
                                    << "no free inodes";
}

// A broken installation run as the whole program: it ends at once with exit
// code 1 after one message that names the file and what is wrong with it,
// and changes no file.
void TestStartup::brokenInstallation()
{
    QFETCH(QString, setup);
    QFETCH(bool, asAnotherUser);
    QFETCH(QString, named);
    QFETCH(QString, cause);

    test::TestInstall install;
    QVERIFY(copyProgram(install));
    QString file = named == QLatin1String("settings") ? install.settingsFile() : install.databaseFile();
    QStringList prefix;
    if (asAnotherUser) {
        QString why;
        prefix = otherUserCommand(&why);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        // Others may enter the folder and read the settings; the file is its
        // owner's only (and unreadable even to him when he runs the test:
        // then permissions bind the program run by him).
        QVERIFY(QFile::setPermissions(install.dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(install.settingsFile(), QFile::ReadOwner | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(file,
                                      prefix.isEmpty() ? QFile::Permissions() : QFile::ReadOwner | QFile::WriteOwner));
    }

    if (setup == QLatin1String("settingsMissing")) {
        QVERIFY(QFile::remove(file));
    } else if (setup == QLatin1String("settingsFolder")) {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    } else if (setup == QLatin1String("settingsGarbage")) {
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i)
            bytes.append(char((i * 151 + 7) % 256));
        test::writeFile(file, bytes);
    } else if (setup == QLatin1String("settingsNoPassword")) {
        test::writeFile(file, "[Database]\nEngine=sqlcipher\n\n[Links]\nMakerHome=https://example.org\n");
    } else if (setup == QLatin1String("journalFolder")) {
        QVERIFY(QDir().mkdir(file + QStringLiteral("-journal")));
    }

    if (setup == QLatin1String("noInodes")) {
        const QString disk = install.path(QStringLiteral("data"));
        const QString source = install.path(QStringLiteral("source.db"));
        QVERIFY(QDir().mkdir(disk));
        QVERIFY(QFile::rename(file, source));
        test::writeFile(install.path(QStringLiteral("velarin.ini")),
                        "[General]\nDataDirectory=" + QFile::encodeName(disk) + "\n");
        const QStringList before = folderState(install.dir());
        ChildProcess child(QStringLiteral("no-free-inodes"), {install.dir(), source, disk});
        QVERIFY(child.started());
        QCOMPARE(child.wait(90000), 0);
        const QStringList lines = child.lines();
        if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("skip ")))
            QSKIP(qPrintable(lines.first()));
        QCOMPARE(lines.value(0), QStringLiteral("exit 1 1"));
        QCOMPARE(lines.size(), 3);
        const QString message = lines.value(1);
        QVERIFY2(message.startsWith(QStringLiteral("message Database Error: Error encountered while attempting to "
                                                   "open the database file:")),
                 qPrintable(message));
        QVERIFY2(message.contains(disk + QStringLiteral("/velarin.dat")), qPrintable(message));
        for (const QString& part : cause.split(u'|'))
            QVERIFY2(message.contains(part), qPrintable(message));
        QCOMPARE(lines.value(2), QStringLiteral("unchanged"));
        QCOMPARE(folderState(install.dir()), before);
        return;
    }

    const QStringList before = folderState(install.dir());
    QElapsedTimer wall;
    wall.start();
    const ProgramRun run = runProgram(install.dir(), 60000, prefix);
    QVERIFY2(run.finished, "the program did not end");
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY2(run.exitCode == 1, qPrintable(run.stderrText));
    QVERIFY2(wall.elapsed() < 4500, qPrintable(QString::number(wall.elapsed())));
    QVERIFY2(run.shownAt(QStringLiteral("Form2")) < 0, qPrintable(run.lines.join(u'\n')));
    QCOMPARE(run.messages().size(), 1);
    const QString message = run.messages().first();
    // What is wrong with the settings is not headed as a failure to open
    // the database.
    const QString lead = named == QLatin1String("settings")
                             ? QStringLiteral("Error encountered while reading the installation settings:")
                             : QStringLiteral("Error encountered while attempting to open the database file:");
    QVERIFY2(message.startsWith(QStringLiteral("message Database Error: ") + lead), qPrintable(message));
    QVERIFY2(message.contains(file), qPrintable(message));
    for (const QString& part : cause.split(u'|'))
        QVERIFY2(message.contains(part), qPrintable(message));
    QCOMPARE(folderState(install.dir()), before);
}

// The installed program: its folder holds no installation settings, so this
// user's settings and data go into the user's places, private to the user;
// the first start makes them and opens the new database without a message,
// the next one uses them again. The program's folder is left as it was.
void TestStartup::userPlaces()
{
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("usr/bin"));
    QVERIFY(QDir().mkpath(program));
    const QString binary = program + QStringLiteral("/velarin");
    QVERIFY(QFile::copy(QStringLiteral(VELARIN_BIN_DIR "/velarin"), binary));
    QVERIFY(QFile::setPermissions(binary, QFile::permissions(binary) | QFile::ExeOwner));
    const QString config = root.filePath(QStringLiteral("home/.config"));
    const QString data = root.filePath(QStringLiteral("home/.local/share"));
    const QHash<QString, QString> places = {{QStringLiteral("XDG_CONFIG_HOME"), config},
                                            {QStringLiteral("XDG_DATA_HOME"), data}};
    const QStringList programBefore = folderState(program);

    const auto privateFolder =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    const auto privateFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const QString settingsFile = config + QStringLiteral("/velarin/installation.cfg");
    const QString dataDir = data + QStringLiteral("/velarin");
    const QString database = dataDir + QStringLiteral("/velarin.dat");
    QByteArray settingsAfterFirst;
    for (int start = 1; start <= 2; ++start) {
        const ProgramRun run = runProgram(program, 60000, {}, places);
        QVERIFY2(run.finished, "the program did not end");
        QCOMPARE(run.status, QProcess::NormalExit);
        QVERIFY2(run.exitCode == 0, qPrintable(run.stderrText));
        QVERIFY2(run.shownAt(QStringLiteral("Form2")) >= 0, qPrintable(run.lines.join(u'\n')));
        // The first start made the user's database: the one message is the
        // offer to protect it, which the unattended run declines (Not Now).
        // The next start offers nothing.
        if (start == 1) {
            QCOMPARE(run.messages().size(), 1);
            QVERIFY2(run.messages().first().contains(QStringLiteral("Protect it with a password of your own")),
                     qPrintable(run.messages().first()));
        } else {
            QVERIFY2(run.messages().isEmpty(), qPrintable(run.lines.join(u'\n')));
        }

        QCOMPARE(QFileInfo(config + QStringLiteral("/velarin")).permissions(), privateFolder);
        QCOMPARE(QFileInfo(dataDir).permissions(), privateFolder);
        QCOMPARE(QFileInfo(settingsFile).permissions(), privateFile);
        QCOMPARE(QFileInfo(database).permissions(), privateFile);
        // The shipped settings, with the shipped key: a database moved
        // between users and program folders opens everywhere.
        const InstallSettings settings = InstallSettings::read(settingsFile);
        QCOMPARE(settings.problem, InstallSettings::Problem::None);
        QCOMPARE(settings.databasePassword,
                 InstallSettings::read(QStringLiteral(VELARIN_SOURCE_DIR "/data/installation.cfg")).databasePassword);
        // The day's backup beside the database, private as well.
        const QFileInfoList backups =
            QDir(dataDir + QStringLiteral("/backups")).entryInfoList(QDir::Files | QDir::Hidden);
        QVERIFY(!backups.isEmpty());
        for (const QFileInfo& backup : backups)
            QCOMPARE(backup.permissions(), privateFile);
        QCOMPARE(folderState(program), programBefore);
        if (start == 1) {
            settingsAfterFirst = test::fileDigest(settingsFile);
            // Something the second start must find: the first start's file.
            Database db = Database::open(database, settings.databasePassword);
            db.prepare(QStringLiteral("INSERT INTO GROUPS (GROUPTITLE) VALUES (?);"))
                .bind(1, QStringLiteral("Made before the second start"))
                .run();
        } else {
            QCOMPARE(test::fileDigest(settingsFile), settingsAfterFirst);
            Database db = Database::open(database, settings.databasePassword, Database::Mode::ReadOnly);
            Statement titles = db.prepare(QStringLiteral("SELECT GROUPTITLE FROM GROUPS;"));
            QVERIFY(titles.step());
            QCOMPARE(titles.text(0), QStringLiteral("Made before the second start"));
        }
    }
}

void TestStartup::missingDatabaseNotMade_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("DataDirectory names a share that is not mounted") << "share";
    QTest::newRow("database moved away after the first start") << "moved";
}

// Past a user's first start, a database that is not there is reported with
// the places it was looked for, and no new, empty one is made in its place
// (the user would go on working in the wrong file).
void TestStartup::missingDatabaseNotMade()
{
    QFETCH(QString, setup);
    QTemporaryDir root;
    const QString program = installAsPackage(root);
    QVERIFY(!program.isEmpty());
    const QHash<QString, QString> variables = homeOnly(root.filePath(QStringLiteral("home")));
    const QString dataDir = root.filePath(QStringLiteral("home/.local/share/velarin"));
    const QString share = root.filePath(QStringLiteral("media/school"));
    QString expected = dataDir + QStringLiteral("/velarin.dat");
    if (setup == QLatin1String("share")) {
        test::writeFile(root.filePath(QStringLiteral("home/.config/velarin/velarin.ini")),
                        "[General]\nDataDirectory=" + QFile::encodeName(share) + "\n");
        expected = share + QStringLiteral("/velarin.dat");
    } else {
        const ProgramRun first = runProgram(program, 60000, {}, variables);
        QVERIFY2(first.finished && first.exitCode == 0, qPrintable(first.stderrText));
        QVERIFY(QFile::rename(expected, root.filePath(QStringLiteral("moved.dat"))));
    }
    const QStringList before = folderState(root.path());

    const ProgramRun run = runProgram(program, 60000, {}, variables);
    QVERIFY2(run.finished, "the program did not end");
    QCOMPARE(run.status, QProcess::NormalExit);
    QVERIFY2(run.exitCode == 1, qPrintable(run.stderrText));
    QVERIFY2(run.shownAt(QStringLiteral("Form2")) < 0, qPrintable(run.lines.join(u'\n')));
    QCOMPARE(run.messages().size(), 1);
    const QString message = run.messages().first();
    QVERIFY2(message.startsWith(QStringLiteral("message Database Error: Error encountered while attempting to load "
                                               "the database.")),
             qPrintable(message));
    QVERIFY2(message.contains(expected), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("No new database was made")), qPrintable(message));
    if (setup == QLatin1String("share")) {
        // The user's folders were made (a first start), but no file in
        // them, and nothing where the share is mounted.
        QVERIFY(QFileInfo(dataDir).isDir());
        QVERIFY(QDir(dataDir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        QVERIFY(!QFileInfo::exists(share));
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("media"))));
    } else {
        QCOMPARE(folderState(root.path()), before);
    }
}

void TestStartup::userEnvironment_data()
{
    QTest::addColumn<Variables>("variables"); // "<root>" stands for the test's folder
    QTest::addColumn<QString>("said");        // part of the one message; empty: the program starts
    QTest::newRow("relative XDG folders ignored")
        << Variables{{"HOME", "<root>/home"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", "data"}} << "";
    QTest::newRow("HOME unset") << Variables{{"HOME", QString()},
                                             {"XDG_CONFIG_HOME", QString()},
                                             {"XDG_DATA_HOME", QString()}}
                                << "The environment variable HOME is not set";
}

// The places of a user come from the environment as the XDG rules say: a
// relative XDG folder is not valid and is passed over (else each folder the
// program is started from would get a database of its own), and without a
// home the message says so, and nothing is made anywhere.
void TestStartup::userEnvironment()
{
    QFETCH(Variables, variables);
    QFETCH(QString, said);
    QTemporaryDir root;
    const QString program = installAsPackage(root);
    QVERIFY(!program.isEmpty());
    for (QString& value : variables)
        if (!value.isNull())
            value.replace(QStringLiteral("<root>"), root.path());
    const QStringList programBefore = folderState(program);
    const QStringList rootBefore = folderState(root.path());

    const ProgramRun run = runProgram(program, 60000, {}, variables);
    QVERIFY2(run.finished, "the program did not end");
    QCOMPARE(run.status, QProcess::NormalExit);
    // The program is started in its own folder: nothing may land there.
    QCOMPARE(folderState(program), programBefore);
    if (said.isEmpty()) {
        QVERIFY2(run.exitCode == 0 && run.onlyProtectionOffer(), qPrintable(run.stderrText + run.lines.join(u'\n')));
        QVERIFY(QFileInfo(root.filePath(QStringLiteral("home/.local/share/velarin/velarin.dat"))).isFile());
        QVERIFY(QFileInfo(root.filePath(QStringLiteral("home/.config/velarin/installation.cfg"))).isFile());
        return;
    }
    QVERIFY2(run.exitCode == 1, qPrintable(run.stderrText));
    QCOMPARE(run.messages().size(), 1);
    const QString message = run.messages().first();
    QVERIFY2(message.startsWith(QStringLiteral("message Database Error: Error encountered while reading the "
                                               "installation settings:")),
             qPrintable(message));
    QVERIFY2(message.contains(said), qPrintable(message));
    QCOMPARE(folderState(root.path()), rootBefore);
}

// A double click on the launcher of a new user, and one more: three copies
// started at the same moment on a fresh home. One makes the database and
// runs; the others say that the database is in use. One sound database
// remains, with nothing beside it that a copy was building.
void TestStartup::threeStartsAtOnce()
{
    QTemporaryDir root;
    const QString program = installAsPackage(root);
    QVERIFY(!program.isEmpty());
    const QHash<QString, QString> variables = homeOnly(root.filePath(QStringLiteral("home")));
    std::array<QProcess, 3> copies;
    for (QProcess& copy : copies)
        QVERIFY(startProgram(copy, program, {}, variables));
    int ran = 0;
    for (QProcess& copy : copies) {
        const ProgramRun run = finishRun(copy, 60000);
        QVERIFY2(run.finished, "a copy did not end");
        QCOMPARE(run.status, QProcess::NormalExit);
        if (run.exitCode == 0) {
            QVERIFY2(run.onlyProtectionOffer(), qPrintable(run.lines.join(u'\n')));
            ++ran;
            continue;
        }
        QVERIFY2(run.exitCode == 1, qPrintable(run.stderrText));
        QCOMPARE(run.messages().size(), 1);
        const QString message = run.messages().first();
        QVERIFY2(message.startsWith(QStringLiteral("message Database Error: Error encountered while attempting to "
                                                   "open the database file:")) &&
                     message.contains(QStringLiteral("in use by another program")),
                 qPrintable(message));
    }
    QVERIFY(ran >= 1);

    const QString dataDir = root.filePath(QStringLiteral("home/.local/share/velarin"));
    QCOMPARE(QDir(dataDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("backups"), QStringLiteral("velarin.dat")}));
    const InstallSettings settings =
        InstallSettings::read(root.filePath(QStringLiteral("home/.config/velarin/installation.cfg")));
    QCOMPARE(settings.problem, InstallSettings::Problem::None);
    Database db = Database::open(dataDir + QStringLiteral("/velarin.dat"), settings.databasePassword);
    Statement check = db.prepare(QStringLiteral("PRAGMA integrity_check;"));
    QVERIFY(check.step());
    QCOMPARE(check.text(0), QStringLiteral("ok"));
    Statement groups = db.prepare(QStringLiteral("SELECT count(*) FROM GROUPS;"));
    QVERIFY(groups.step());
}

// The core file size limit of a running process, as "soft hard" from
// /proc/<pid>/limits; empty when it cannot be read.
QString coreLimitOf(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromLatin1(limits.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Max core file size")))
            continue;
        const QStringList fields = line.mid(18).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return fields.size() >= 2 ? fields[0] + QLatin1Char(' ') + fields[1] : QString();
    }
    return {};
}

// Started where core files may be written, the program turns them off for
// itself before it opens anything.
void TestStartup::programWritesNoCoreFile()
{
#ifndef __linux__
    QSKIP("core file limits are read from /proc");
#else
    rlimit allowed{};
    QVERIFY(::getrlimit(RLIMIT_CORE, &allowed) == 0);
    if (allowed.rlim_max == 0)
        QSKIP("core files are off for this test already; the program's own switch cannot be seen");
    test::TestInstall install;
    const QString binary = install.path(QStringLiteral("velarin"));
    QVERIFY(QFile::copy(QStringLiteral(VELARIN_BIN_DIR "/velarin"), binary));
    QVERIFY(QFile::setPermissions(binary, QFile::permissions(binary) | QFile::ExeOwner));

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELARIN_AUTOMATION"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(install.dir());
    // The program starts with core files allowed up to the hard limit.
    process.setChildProcessModifier([] {
        rlimit limit{};
        if (::getrlimit(RLIMIT_CORE, &limit) == 0) {
            limit.rlim_cur = limit.rlim_max;
            ::setrlimit(RLIMIT_CORE, &limit);
        }
    });
    process.setReadChannel(QProcess::StandardError);
    process.start(binary, {});
    QVERIFY(process.waitForStarted(10000));
    // The first window shown comes after the switch.
    QByteArray output;
    while (!output.contains("velarin-automation: shown ") && process.waitForReadyRead(20000))
        output += process.readAllStandardError();
    QVERIFY2(output.contains("velarin-automation: shown "), output.constData());
    const QString limit = coreLimitOf(process.processId());
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(limit, QStringLiteral("0 0"));
#endif
}

void TestStartup::noDisplay_data()
{
    QTest::addColumn<QStringList>("variables"); // set for the program; @DIR is a folder of the test
    QTest::addColumn<QString>("setup");         // "leftWayland": a socket no compositor listens on;
                                                // "notX": a TCP port that takes and drops connections
    QTest::addColumn<QString>("told");
    QTest::newRow("nothing set") << QStringList{} << ""
                                 << "velarin: no X or Wayland display to show its windows on (DISPLAY is not set, "
                                    "WAYLAND_DISPLAY is not set)";
    QTest::newRow("X server not running")
        << QStringList{QStringLiteral("DISPLAY=:4242")} << ""
        << "velarin: no X or Wayland display to show its windows on (DISPLAY=:4242 cannot be reached, "
           "WAYLAND_DISPLAY is not set)";
    QTest::newRow("compositor gone, its socket left")
        << QStringList{QStringLiteral("XDG_RUNTIME_DIR=@DIR"), QStringLiteral("WAYLAND_DISPLAY=wayland-0")}
        << "leftWayland"
        << "velarin: no X or Wayland display to show its windows on (DISPLAY is not set, WAYLAND_DISPLAY=wayland-0 "
           "cannot be reached)";
    QTest::newRow("X asked for, none set")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("XDG_RUNTIME_DIR=@DIR"),
                       QStringLiteral("WAYLAND_DISPLAY=wayland-0")}
        << "leftWayland"
        << "velarin: no X or Wayland display to show its windows on (DISPLAY is not set)";
    // Reachable, but no X server answers: Qt's own failure ends the program
    // the same way, without an abort.
    QTest::newRow("port open, no X server") << QStringList{QStringLiteral("DISPLAY=localhost:@N")} << "notX"
                                            << "velarin: cannot show its windows: Qt could not use the display";
}

// Without a display the program says so in one line and exits with 1, not
// with Qt's abort (134).
void TestStartup::noDisplay()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, setup);
    QFETCH(QString, told);

    test::TestInstall install;
    QVERIFY(copyProgram(install));
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    int fd = -1;
    int display = 0;
    if (setup == QLatin1String("leftWayland")) {
        // A compositor that ended without removing its socket.
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("wayland-0")));
        QVERIFY(size_t(path.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
        ::close(fd);
        fd = -1;
    } else if (setup == QLatin1String("notX")) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (display = 50; display < 100; ++display) {
            address.sin_port = htons(quint16(6000 + display));
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
                break;
        }
        QVERIFY2(display < 100, "no free X port on this machine");
        QVERIFY(::listen(fd, 4) == 0);
    }

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("VELARIN_AUTOMATION"), QStringLiteral("1"));
    for (QString variable : variables) {
        variable.replace(QStringLiteral("@DIR"), dir.path()).replace(QStringLiteral("@N"), QString::number(display));
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(install.dir());
    process.start(install.path(QStringLiteral("velarin")), {});
    QVERIFY(process.waitForStarted(10000));
    // Takes each connection and drops it at once, as no X server would.
    QElapsedTimer waited;
    waited.start();
    while (!process.waitForFinished(fd >= 0 ? 50 : 60000) && waited.elapsed() < 60000) {
        pollfd ready{fd, POLLIN, 0};
        if (fd >= 0 && ::poll(&ready, 1, 50) > 0)
            ::close(::accept(fd, nullptr, nullptr));
    }
    if (fd >= 0)
        ::close(fd);
    QVERIFY2(process.state() == QProcess::NotRunning, "the program did not end");
    const QString out = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 1, qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("velarin-automation: shown")), qPrintable(out));
    if (setup == QLatin1String("notX")) {
        QVERIFY2(out.contains(told), qPrintable(out));
    } else {
        QCOMPARE(out, told + u'\n');
    }
}

int main(int argc, char** argv)
{
    if (ChildProcess::isChild(argc, argv))
        return ChildProcess::runChild(argc, argv, {{QStringLiteral("no-free-inodes"), noFreeInodes}});
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
