// A process saving applications is killed (SIGKILL) at random moments. After
// every kill the database must be sound and every application must hold
// either its previous or its new content in full; nothing committed before
// the kill may be missing.
//
// The writer is this program started again in its "save-loop" child mode. It
// reports each save on its standard output before it starts ("begin") and
// after Save has returned ("done"), so the test knows what must be there.
// Set VELARIN_STRESS_SEED to replay a run; the seed is printed.
#include "record/cls8710.h"
#include "store/catalogue/Roster.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "support/ChildProcess.h"
#include "support/RecordSamples.h"
#include "support/StoreRecord.h"
#include "support/StoreSnapshot.h"
#include "support/TestInstall.h"
#include "util/InstallSettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTest>

#include <optional>
#include <random>

using namespace velarin;
using velarin::test::ChildProcess;
using velarin::test::StoreSnapshot;

namespace {

constexpr int Kills = 30;

struct SaveReport
{
    qint32 userId = 0;
    int titleIndex = 0;
    quint64 seed = 0;
};

std::optional<SaveReport> parseReport(const QString& line, QString* verb)
{
    const QStringList parts = line.split(u' ');
    if (parts.size() != 4)
        return std::nullopt;
    *verb = parts[0];
    bool ok1 = false, ok2 = false, ok3 = false;
    SaveReport r{parts[1].toInt(&ok1), parts[2].toInt(&ok2), parts[3].toULongLong(&ok3)};
    if (!ok1 || !ok2 || !ok3)
        return std::nullopt;
    return r;
}

// Child mode "save-loop SETTINGS DATABASE SEED UID,UID,...": saves sample
// records under the hostile titles until killed (or for one minute).
int saveLoop(const QStringList& args)
{
    if (args.size() != 4)
        return 2;
    std::mt19937_64 rng(args[2].toULongLong());
    QList<qint32> users;
    for (const QString& id : args[3].split(u','))
        users.append(id.toInt());
    const QStringList titles = test::hostileTitles();
    try {
        Database db = Database::open(args[1], InstallSettings::read(args[0]).databasePassword);
        ChildProcess::report(QStringLiteral("ready"));
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            const qint32 uid = users[qsizetype(rng() % quint64(users.size()))];
            const int titleIndex = int(rng() % quint64(titles.size()));
            const quint64 seed = rng();
            const QString report = QStringLiteral("%1 %2 %3").arg(uid).arg(titleIndex).arg(seed);
            ChildProcess::report(QStringLiteral("begin ") + report);
            test::storeRecord(db, test::sampleRecord(seed), uid, titles[titleIndex]);
            ChildProcess::report(QStringLiteral("done ") + report);
        }
    } catch (const DbError& e) {
        ChildProcess::report(QStringLiteral("error ") + e.message().simplified());
        return 1;
    }
    return 0;
}

} // namespace

class TestCrashSafety : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileSaving();
};

void TestCrashSafety::killedWhileSaving()
{
    test::TestInstall install;
    QList<qint32> users;
    {
        Database db = install.open();
        const qint32 group = Roster::addGroup(db, QStringLiteral("Crash tests"));
        users.append(Roster::addApplicant(db, "José", "", "Müller-Ñúñez", group));
        users.append(Roster::addApplicant(db, "Seán", "D'Arcy", "O'Brien", group));
        users.append(Roster::addApplicant(db, "Bobby", "", "'); DROP TABLE USERS;--", group));
    }
    QStringList userIds;
    for (qint32 id : users)
        userIds.append(QString::number(id));
    const QStringList titles = test::hostileTitles();

    bool seeded = false;
    quint64 seed = qEnvironmentVariable("VELARIN_STRESS_SEED").toULongLong(&seeded);
    if (!seeded)
        seed = QRandomGenerator::global()->generate64();
    qInfo("VELARIN_STRESS_SEED=%llu", static_cast<unsigned long long>(seed));
    std::mt19937_64 rng(seed);

    // What the test knows to be committed, by (applicant, title key).
    QMap<StoreSnapshot::Key, SaveReport> committed;
    int saves = 0;
    int killsDuringSave = 0;

    for (int round = 0; round < Kills; ++round) {
        ChildProcess writer(QStringLiteral("save-loop"), {install.settingsFile(), install.databaseFile(),
                                                          QString::number(rng()), userIds.join(u',')});
        QVERIFY(writer.started());
        if (round % 5 == 4) {
            // Now and then kill it while it opens the database (and rolls
            // back what the previous writer left half done).
            writer.runFor(int(rng() % 60));
        } else {
            QVERIFY2(!writer.waitForLine(QStringLiteral("ready")).isEmpty(), qPrintable(writer.lines().join(u'\n')));
            writer.runFor(5 + int(rng() % 120));
        }
        writer.kill();

        std::optional<SaveReport> inFlight;
        for (const QString& line : writer.lines()) {
            if (line == QLatin1String("ready"))
                continue;
            QVERIFY2(!line.startsWith(QLatin1String("error")), qPrintable(line));
            QString verb;
            const std::optional<SaveReport> r = parseReport(line, &verb);
            QVERIFY2(r.has_value(), qPrintable(line));
            if (verb == QLatin1String("begin")) {
                inFlight = r;
            } else {
                QCOMPARE(verb, QStringLiteral("done"));
                committed.insert({r->userId, test::titleKey(titles[r->titleIndex])}, *r);
                inFlight.reset();
                ++saves;
            }
        }
        if (inFlight)
            ++killsDuringSave;

        Database db = install.open();
        const StoreSnapshot snap = StoreSnapshot::take(db);
        const QString context = QStringLiteral("round %1 of seed %2").arg(round).arg(seed);
        QVERIFY2(snap.integrity() == QLatin1String("ok"), qPrintable(context + u'\n' + snap.integrity()));
        QVERIFY2(snap.duplicates().isEmpty(), qPrintable(context + u'\n' + snap.duplicates().join(u'\n')));
        QCOMPARE(snap.applicants().size(), users.size());

        // The save in flight at the kill either landed whole or not at all.
        if (inFlight) {
            const StoreSnapshot::Key key{inFlight->userId, test::titleKey(titles[inFlight->titleIndex])};
            const auto stored = snap.applications().constFind(key);
            if (stored != snap.applications().cend() && stored->title == titles[inFlight->titleIndex] &&
                stored->digest == test::recordDigest(test::sampleRecord(inFlight->seed)))
                committed.insert(key, *inFlight);
        }
        // Every committed application is there with its last committed
        // content and title, and there is nothing else.
        for (auto it = committed.cbegin(); it != committed.cend(); ++it) {
            const auto stored = snap.applications().constFind(it.key());
            QVERIFY2(stored != snap.applications().cend(),
                     qPrintable(context + QStringLiteral(": missing %1 %2").arg(it.key().first).arg(it.key().second)));
            QCOMPARE(stored->title, titles[it->titleIndex]);
            QVERIFY2(stored->digest == test::recordDigest(test::sampleRecord(it->seed)),
                     qPrintable(context +
                                QStringLiteral(": wrong content in %1 %2").arg(stored->userId).arg(stored->title)));
        }
        QVERIFY2(snap.applications().size() == committed.size(),
                 qPrintable(context + u'\n' + snap.describe().join(u'\n')));
    }
    qInfo("%d kills, %d of them during a save; %d saves committed", Kills, killsDuringSave, saves);
    // The kills must have hit saves in progress, or the test proved nothing.
    QVERIFY(killsDuringSave >= Kills / 3);
    QVERIFY(saves > 0);
}

int main(int argc, char** argv)
{
    if (ChildProcess::isChild(argc, argv)) {
        QStringList args;
        for (int i = 3; i < argc; ++i)
            args.append(QString::fromLocal8Bit(argv[i]));
        if (qstrcmp(argv[2], "save-loop") == 0)
            return saveLoop(args);
        return 2;
    }
    QCoreApplication app(argc, argv);
    TestCrashSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashsafety.moc"
