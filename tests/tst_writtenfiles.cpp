// Files the program writes whole (its settings, the user's configuration):
// written under a passing name, private, never through a link, and whole at
// every moment, even when the program is killed in the middle; what such a
// write leaves is found by the clean-up, and nothing the user named is.
#include "store/backup/Leftovers.h"
#include "support/ChildProcess.h"
#include "support/FileModes.h"
#include "support/ScratchRoots.h"
#include "support/TestInstall.h"
#include "util/IniSectionWriter.h"
#include "util/InstallSettings.h"
#include "util/InstallationPlaces.h"
#include "util/PassingFile.h"
#include "util/StepWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace velarin;
using velarin::test::ChildProcess;
using velarin::test::modeOf;
using velarin::test::writeFile;

namespace {

const QByteArray OldIni = "[General]\nBackupsKept=30\n\n[Logbook]\nDate=A\n";
const QByteArray NewIni = "[General]\nBackupsKept=30\n\n[Logbook]\nDate=B\n";
const QByteArray ShippedSettings = "[Database]\nPassword=SHIPPED\n";

QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Child mode: one write of the kind named, killed (SIGKILL, as by the power
// switch as far as the process is concerned) when it reaches the step named.
// Arguments: kind ("configuration" or "settings"), the folder, the step.
int writeKilled(const QStringList& args)
{
    const QString kind = args.value(0), root = args.value(1), step = args.value(2);
    StepWatch::set([step](const char* reached) {
        if (step == QLatin1String(reached)) {
            ChildProcess::report(QStringLiteral("stopped ") + step);
            ::raise(SIGKILL);
        }
    });
    QString failure;
    if (kind == QLatin1String("configuration"))
        failure = WriteIniSection(root + QStringLiteral("/velarin.ini"), QStringLiteral("Logbook"),
                                  {{QStringLiteral("Date"), QStringLiteral("B")}});
    else
        failure = InstallationPlaces::find(root + QStringLiteral("/bin"), test::rootsIn(root)).prepare(ShippedSettings);
    ChildProcess::report(failure.isEmpty() ? QStringLiteral("done") : QStringLiteral("failed ") + failure);
    return 0;
}

} // namespace

class TestWrittenFiles : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileWriting_data();
    void killedWhileWriting();
    void privateAndNeverThroughALink_data();
    void privateAndNeverThroughALink();
};

void TestWrittenFiles::killedWhileWriting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("newFile"); // whether the new file has its name when the process dies
    for (const char* kind : {"configuration", "settings"}) {
        QTest::addRow("%s, killed once created", kind) << kind << "created" << false;
        QTest::addRow("%s, killed once written", kind) << kind << "written" << false;
        QTest::addRow("%s, killed once flushed", kind) << kind << "flushed" << false;
        QTest::addRow("%s, killed once named", kind) << kind << "named" << true;
    }
}

// The user's configuration (rewritten when a logbook's columns are kept) and
// the user's installation settings (written at the first start): a kill at
// any step leaves the old file or the new one under the file's name, never a
// part of one. The next start removes what the write left, and only that,
// and (the settings) writes the file whole.
void TestWrittenFiles::killedWhileWriting()
{
    QFETCH(QString, kind);
    QFETCH(QString, step);
    QFETCH(bool, newFile);
    QTemporaryDir root;
    const bool configuration = kind == QLatin1String("configuration");
    const QString file = configuration ? root.filePath(QStringLiteral("velarin.ini"))
                                       : root.filePath(QStringLiteral("config/velarin/installation.cfg"));
    if (configuration)
        writeFile(file, OldIni);
    // Files the user named like the program's passing ones.
    const QStringList usersFiles = {file + QStringLiteral(".new"), file + QStringLiteral(".backup"),
                                    file + QStringLiteral(".240315"), file + QStringLiteral(".velarin-new-1")};
    for (const QString& users : usersFiles)
        writeFile(users, "the user's");

    ChildProcess child(QStringLiteral("write-killed"), {kind, root.path(), step});
    QVERIFY(child.started());
    QVERIFY(child.wait() != 0);
    QCOMPARE(child.lines(), QStringList{QStringLiteral("stopped ") + step});

    const QByteArray expected =
        newFile ? (configuration ? NewIni : ShippedSettings) : (configuration ? OldIni : QByteArray("<missing>"));
    QCOMPARE(contentOf(file), expected);
    if (newFile)
        QCOMPARE(modeOf(file), 0600);
    const QStringList left = PassingFile::leftoversOf(file);
    QCOMPARE(left.size(), newFile ? 0 : 1);
    for (const QString& passing : left)
        QCOMPARE(modeOf(passing), 0600);

    // The next start.
    QCOMPARE(Leftovers::remove({.databaseFile = {}, .today = {}, .writtenWhole = {file}}), QStringList());
    QCOMPARE(PassingFile::leftoversOf(file), QStringList());
    for (const QString& users : usersFiles)
        QCOMPARE(contentOf(users), QByteArray("the user's"));
    if (!configuration) {
        const InstallationPlaces places =
            InstallationPlaces::find(root.filePath(QStringLiteral("bin")), test::rootsIn(root.path()));
        QCOMPARE(places.prepare(ShippedSettings), QString());
        QCOMPARE(InstallSettings::read(file).databasePassword, QStringLiteral("SHIPPED"));
        QCOMPARE(modeOf(file), 0600);
    }
}

void TestWrittenFiles::privateAndNeverThroughALink_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("linked"); // the configuration file's name is a link to another file
    QTest::newRow("usual umask") << 022 << false;
    QTest::newRow("umask that opens everything") << 0 << false;
    QTest::newRow("umask that takes the owner's write") << 0277 << false;
    QTest::newRow("name a link to another file") << 022 << true;
}

// Whatever the umask and whatever the file's name stands for, the written
// file is an ordinary file of its own, readable and writable by its owner
// only, and nothing is written through a link.
void TestWrittenFiles::privateAndNeverThroughALink()
{
    QFETCH(int, mask);
    QFETCH(bool, linked);
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("velarin.ini"));
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere.ini"));
    writeFile(elsewhere, OldIni, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    if (linked)
        QVERIFY(QFile::link(elsewhere, file));
    else
        writeFile(file, OldIni);
    {
        const test::ScopedUmask scoped{mode_t(mask)};
        QCOMPARE(WriteIniSection(file, QStringLiteral("Logbook"), {{QStringLiteral("Date"), QStringLiteral("B")}}),
                 QString());
    }
    QVERIFY(!QFileInfo(file).isSymLink());
    QCOMPARE(contentOf(file), NewIni);
    QCOMPARE(modeOf(file), 0600);
    QCOMPARE(contentOf(elsewhere), OldIni);
    QCOMPARE(modeOf(elsewhere), 0604);
    QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("elsewhere.ini"), QStringLiteral("velarin.ini")}));
}

int main(int argc, char** argv)
{
    if (ChildProcess::isChild(argc, argv))
        return ChildProcess::runChild(argc, argv, {{QStringLiteral("write-killed"), writeKilled}});
    QCoreApplication app(argc, argv);
    TestWrittenFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_writtenfiles.moc"
