// velarin-bench-store: the store on a full database, on both engines.
//
// Fills a temporary database with 10 000 applicants and 100 000 stored
// applications, then measures in the same run: saving one application
// (on the local file also against one raw SQLCipher transaction inserting
// the same row), loading one application, the form list of one applicant and
// the list of all applicants. Every figure is the median of repeated runs.
//
// The local encrypted file is measured always. With --server SERVER.cfg (the
// server.cfg of scripts/test-postgresql; bench/run-all starts one) the same
// is measured on a database of its own on that PostgreSQL server, over
// loopback, logged in as the program's user over TLS (verify-full), and the
// figures of both engines are printed side by side.
#include "record/cls8710.h"
#include "store/catalogue/DateStorage.h"
#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/ServerSchema.h"
#include "store/engine/SqlCipherConnection.h"
#include "store/engine/Statement.h"
#include "store/engine/Transaction.h"
#include "support/BenchDatabase.h"
#include "util/IniFile.h"
#include "util/InstallSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace velarin;
using namespace velarin::bench;

namespace {

// One measured call: wall-clock time, which the figures use, and the
// thread's CPU time, printed beside it to show how busy the machine was.
struct Samples
{
    std::vector<qint64> wallNs, cpuNs;
};

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void measure(Samples& samples, const std::function<void()>& call)
{
    QElapsedTimer wall;
    const qint64 cpu = threadCpuNs();
    wall.start();
    call();
    samples.wallNs.push_back(wall.nsecsElapsed());
    samples.cpuNs.push_back(threadCpuNs() - cpu);
}

double medianMs(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    const size_t m = ns.size() / 2;
    const double med = ns.size() % 2 ? double(ns[m]) : (double(ns[m - 1]) + double(ns[m])) / 2.0;
    return med / 1e6;
}

void report(const char* what, const Samples& s)
{
    std::printf("# %s: median %.3f ms wall-clock, %.3f ms CPU, %zu runs\n", what, medianMs(s.wallNs), medianMs(s.cpuNs),
                s.wallNs.size());
}

void figure(const char* name, double value, const char* unit, const char* op, double limit)
{
    std::printf("figure %s %.3f %s target %s %g\n", name, value, unit, op, limit);
}

// Medians in milliseconds.
struct Measured
{
    double save = 0, load = 0, formList = 0, all = 0;
};

// Loading one application, one applicant's form list and the list of all
// applicants, on a database that fill() or fillServer() filled.
bool measureReads(Database& db, QRandomGenerator& rng, Measured& m)
{
    const auto anyApplicant = [&] { return qint32(1 + rng.bounded(kApplicants)); };
    Samples load, formList, all;
    for (int i = 0; i < 500; ++i) {
        qint32 user = anyApplicant();
        const QString title = formTitle(int(rng.bounded(kFormsPerApplicant)));
        cls8710 loaded;
        bool found = false;
        measure(load, [&] { found = StoredApplications::load(db, loaded, user, title).has_value(); });
        if (!found) {
            std::fprintf(stderr, "velarin-bench-store: application not found\n");
            return false;
        }
    }
    for (int i = 0; i < 500; ++i) {
        const qint32 user = anyApplicant();
        qsizetype count = 0;
        measure(formList, [&] { count = StoredApplications::formTitles(db, user).size(); });
        if (count < kFormsPerApplicant) {
            std::fprintf(stderr, "velarin-bench-store: form list too short\n");
            return false;
        }
    }
    for (int i = 0; i < 31; ++i) {
        qsizetype count = 0;
        measure(all, [&] { count = Roster::allMembers(db).size(); });
        if (count != kApplicants) {
            std::fprintf(stderr, "velarin-bench-store: applicant list incomplete\n");
            return false;
        }
    }
    report("load", load);
    report("form list", formList);
    report("all applicants", all);
    m.load = medianMs(load.wallNs);
    m.formList = medianMs(formList.wallNs);
    m.all = medianMs(all.wallNs);
    return true;
}

int runLocal(Measured& out)
{
    const QString settings = QStringLiteral(VELARIN_SOURCE_DIR "/data/installation.cfg");
    const QString key = InstallSettings::read(settings).databasePassword;
    QFile schemaFile(QStringLiteral(VELARIN_SOURCE_DIR "/data/schema.sql"));
    if (key.isEmpty() || !schemaFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velarin-bench-store: cannot read data/installation.cfg or data/schema.sql\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velarin.dat"));
    {
        Database created = Database::open(path, key, Database::Mode::Create);
        Transaction tx(created);
        created.exec(QString::fromUtf8(schemaFile.readAll()));
        tx.commit();
    }
    sqlite3* handle = nullptr;
    Database db = SqlCipherConnection::open(path, key, Database::Mode::ExclusiveReadWrite, &handle);
    fill(db, handle);

    QRandomGenerator rng(8710);
    const auto anyApplicant = [&] { return qint32(1 + rng.bounded(kApplicants)); };

    // Save against a raw transaction, interleaved so that both see the same
    // state of the machine. The raw statement is prepared once, as a raw
    // program would keep it.
    const cls8710 record = sampleRecord(4711);
    sqlite3_stmt* raw = nullptr;
    const QByteArray sql = rawInsertSql();
    rawCheck(handle, sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &raw, nullptr));
    Samples save, rawTx;
    constexpr int kWriteRuns = 150;
    for (int i = 0; i < kWriteRuns; ++i) {
        const qint32 user = anyApplicant();
        const QByteArray rawTitle = QStringLiteral("Raw %1").arg(i).toUtf8();
        measure(rawTx, [&] {
            rawCheck(handle, sqlite3_exec(handle, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr));
            const QByteArray edited =
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
            rawBindRow(raw, user, rawTitle, edited, record);
            rawCheck(handle, sqlite3_step(raw), SQLITE_DONE);
            sqlite3_reset(raw);
            rawCheck(handle, sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr));
        });
        // Saving over one of the applicant's stored applications.
        const QString title = formTitle(int(rng.bounded(kFormsPerApplicant)));
        // The desk knows the copy it opened: the save replaces exactly that.
        const SaveExpectation opened = SaveExpectation::copy(StoredApplications::find(db, user, title)->saveNumber);
        measure(save, [&] { StoredApplications::save(db, record, user, title, opened); });
    }
    sqlite3_finalize(raw);
    report("save", save);
    report("raw transaction", rawTx);

    Measured m;
    if (!measureReads(db, rng, m))
        return 1;
    m.save = medianMs(save.wallNs);
    figure("save_vs_raw", m.save / medianMs(rawTx.wallNs), "ratio", "<=", 1.5);
    figure("load_ms", m.load, "ms", "<=", 2);
    figure("form_list_ms", m.formList, "ms", "<=", 5);
    figure("all_applicants_ms", m.all, "ms", "<=", 20);
    out = m;
    return 0;
}

// ---- The server ----

QString serverValue(const QString& file, const char* key)
{
    return ReadIniString(file, QStringLiteral("Server"), QLatin1String(key), QString());
}

ServerSettings serverRole(const QString& file, const QString& role, const QString& database)
{
    ServerSettings s;
    s.host = serverValue(file, "Host");
    s.port = serverValue(file, "Port");
    s.name = database;
    s.user = serverValue(file, (role + QStringLiteral("User")).toLatin1().constData());
    s.password = serverValue(file, (role + QStringLiteral("Password")).toLatin1().constData());
    s.sslMode = QStringLiteral("verify-full");
    s.sslRootCert = serverValue(file, "RootCert");
    return s;
}

// The same rows as fill(): groups and applicants through the program's
// statements, the applications of the first applicant too, and those of the
// others as copies of them made by the server (one statement), each with its
// own applicant and time.
void fillServer(Database& db)
{
    QElapsedTimer t;
    t.start();
    {
        Transaction tx(db);
        Statement group = db.prepare(QStringLiteral("INSERT INTO GROUPS (GROUPTITLE) VALUES (?);"));
        for (int g = 0; g < kGroups; ++g) {
            group.reset();
            group.bind(1, QStringLiteral("Group %1").arg(g)).run();
        }
        Statement user = db.prepare(
            QStringLiteral("INSERT INTO USERS (FirstName, MiddleName, LastName, GroupID) VALUES (?, ?, ?, ?);"));
        for (int u = 0; u < kApplicants; ++u) {
            user.reset();
            user.bind(1, QStringLiteral("First%1").arg(u))
                .bind(2, QStringLiteral("M"))
                .bind(3, QStringLiteral("Last%1").arg((u * 7919) % kApplicants, 5, 10, QLatin1Char('0')))
                .bind(4, 1 + u % kGroups)
                .run();
        }
        tx.commit();
    }
    for (int k = 0; k < kFormsPerApplicant; ++k)
        StoredApplications::save(db, sampleRecord(k), 1, formTitle(k), SaveExpectation::nothing());
    QString columns = QStringLiteral("FormName");
    for (const cls8710::Field& f : cls8710::fields())
        columns += QStringLiteral(", ") + QLatin1StringView(f.column);
    columns += QStringLiteral(", ") + DateStorage::markColumn();
    db.prepare(QStringLiteral("INSERT INTO \"8710DATA\" (UserID, LastEditedDate, %1) "
                              "SELECT u, TIMESTAMP '2020-01-01 08:00' + make_interval(secs => (u * 10 + SaveNo) * 61), "
                              "%1 FROM \"8710DATA\" CROSS JOIN generate_series(2, ?::integer) AS u WHERE UserID = 1;")
                   .arg(columns))
        .bind(1, kApplicants)
        .run();
    db.exec(QStringLiteral("VACUUM ANALYZE;"));
    std::printf("# filled %d applicants and %d applications on the server in %.1f s\n", kApplicants,
                kApplicants * kFormsPerApplicant, t.elapsed() / 1000.0);
}

int runServer(const QString& serverFile, Measured& out)
{
    const QString name = QStringLiteral("velarin_bench_%1").arg(QCoreApplication::applicationPid());
    Database admin = Database::connect(serverRole(serverFile, QStringLiteral("Admin"), QStringLiteral("postgres")),
                                       Database::Mode::Create);
    const ServerSettings owner = serverRole(serverFile, QStringLiteral("Owner"), name);
    admin.exec(QStringLiteral("CREATE DATABASE %1 OWNER %2;").arg(name, owner.user));
    const auto drop = qScopeGuard([&] {
        try {
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE);").arg(name));
        } catch (const DbError& e) {
            std::fprintf(stderr, "velarin-bench-store: %s\n", qPrintable(e.message()));
        }
    });
    const ServerSettings program = serverRole(serverFile, QStringLiteral("Program"), name);
    {
        Database db = Database::connect(owner, Database::Mode::Create);
        ServerSchema::create(db, program.user);
        fillServer(db);
    }
    Database db = Database::connect(program);
    std::printf("# %s, TLS verify-full\n", qPrintable(db.describe()));

    QRandomGenerator rng(8710);
    const cls8710 record = sampleRecord(4711);
    Samples save;
    for (int i = 0; i < 300; ++i) {
        const qint32 user = qint32(1 + rng.bounded(kApplicants));
        const QString title = formTitle(int(rng.bounded(kFormsPerApplicant)));
        // The desk knows the copy it opened: the save replaces exactly that.
        const SaveExpectation opened = SaveExpectation::copy(StoredApplications::find(db, user, title)->saveNumber);
        measure(save, [&] { StoredApplications::save(db, record, user, title, opened); });
    }
    report("save", save);
    Measured m;
    if (!measureReads(db, rng, m))
        return 1;
    m.save = medianMs(save.wallNs);
    figure("server_save_ms", m.save, "ms", "<=", 5);
    figure("server_load_ms", m.load, "ms", "<=", 5);
    figure("server_form_list_ms", m.formList, "ms", "<=", 5);
    figure("server_all_applicants_ms", m.all, "ms", "<=", 50);
    out = m;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--server"));
    const QString serverFile = at >= 0 ? args.value(at + 1) : QString();
    try {
        Measured local, server;
        std::printf("## the local encrypted file\n");
        if (runLocal(local) != 0)
            return 1;
        if (serverFile.isEmpty())
            return 0;
        std::printf("## a PostgreSQL server over loopback\n");
        if (runServer(serverFile, server) != 0)
            return 1;
        std::printf("# median ms        save    load  form list  all applicants\n");
        std::printf("# local file    %6.3f  %6.3f  %9.3f  %14.3f\n", local.save, local.load, local.formList, local.all);
        std::printf("# server        %6.3f  %6.3f  %9.3f  %14.3f\n", server.save, server.load, server.formList,
                    server.all);
    } catch (const DbError& e) {
        std::fprintf(stderr, "velarin-bench-store: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
