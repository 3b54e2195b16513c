// Start-up: the loading window, the splash, the main window's choice and
// opening of its files, and the whole program run from a temporary install.
#include "startup/frmStartup.h"
#include "startup/splash.h"
#include "store/Database.h"
#include "store/Roster.h"
#include "support/FileSystemFaults.h"
#include "support/SeamDoubles.h"
#include "support/TcpRelay.h"
#include "support/TestInstall.h"
#include "ui/Session.h"
#include "ui/mainwindow/Form2.h"
#include "util/InstallSettings.h"
#include "util/Twips.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

#include <sys/resource.h>

using namespace velarin;

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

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
};

ProgramRun runProgram(const QString& dir, int timeoutMs)
{
    ProgramRun run;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELARIN_AUTOMATION"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir);
    process.start(dir + QStringLiteral("/velarin"), {});
    if (!process.waitForStarted(10000))
        return run;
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
    void programWritesNoCoreFile();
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
    session.programDir = install.dir();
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
    const QByteArray before = fileHash(file);
    if (problem == QLatin1String("held"))
        holder.emplace(install.open());

    test::RecordingMessageBox messages;
    Session session;
    session.programDir = install.dir();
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
        QCOMPARE(shown.text, QStringLiteral("Error encountered while attempting to load the database.  If you have "
                                            "not made any INI file or similar changes, you may need to re-install "
                                            "this program."));
        return;
    }
    QCOMPARE(shown.icon, MessageBox::Icon::Critical);
    QVERIFY2(shown.text.contains(file), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
    QVERIFY(!shown.text.contains(session.settings.databasePassword));
    holder.reset();
    QCOMPARE(fileHash(file), before);
}

void TestStartup::filesChosenByLoad()
{
    test::TestInstall install;
    test::writeFile(install.path(QStringLiteral("velarin.ini")), "[Service]\nService1=Coast Guard Auxiliary\n");
    test::RecordingMessageBox messages;
    {
        Session session;
        session.programDir = install.dir();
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
    session.programDir = install.dir();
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
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&window);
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
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&window);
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
    const QByteArray before = fileHash(install.databaseFile());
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
    } else {
        QCOMPARE(mainAt, qint64(-1));
        QCOMPARE(run.messages().size(), 1);
        QVERIFY2(run.messages().first().startsWith(message), qPrintable(run.messages().first()));
        // A start that cannot open its database ends without the splash's wait.
        QVERIFY2(wall.elapsed() < 4500, qPrintable(QString::number(wall.elapsed())));
    }
    holder.reset();
    if (setup == QLatin1String("held"))
        QCOMPARE(fileHash(install.databaseFile()), before);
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

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
