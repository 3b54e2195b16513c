// velarin-bench-store: the store on a full database.
//
// Fills a temporary database with 10 000 applicants and 100 000 stored
// applications, then measures in the same run: saving one application
// against one raw SQLCipher transaction inserting the same row, loading one
// application, the form list of one applicant and the list of all
// applicants. Every figure is the median of repeated runs.
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "store/cls8710.h"
#include "support/BenchDatabase.h"
#include "util/InstallSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <vector>

using namespace velarin;

namespace {

using namespace velarin::bench;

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
    std::printf("# %s: median %.3f ms wall-clock, %.3f ms CPU, %zu runs\n", what, medianMs(s.wallNs),
                medianMs(s.cpuNs), s.wallNs.size());
}

void figure(const char* name, double value, const char* unit, const char* op, double limit)
{
    std::printf("figure %s %.3f %s target %s %g\n", name, value, unit, op, limit);
}

int run()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velarin.dat"));
    const QString key = createFullDatabase(path);
    if (key.isEmpty())
        return 1;
    Database db = Database::open(path, key);

    QRandomGenerator rng(8710);
    const auto anyApplicant = [&] { return qint32(1 + rng.bounded(kApplicants)); };

    // Save against a raw transaction, interleaved so that both see the same
    // state of the machine. The raw statement is prepared once, as a raw
    // program would keep it.
    const cls8710 record = sampleRecord(4711);
    sqlite3_stmt* raw = nullptr;
    const QByteArray sql = rawInsertSql();
    rawCheck(db, sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &raw, nullptr));
    Samples save, rawTx;
    constexpr int kWriteRuns = 150;
    for (int i = 0; i < kWriteRuns; ++i) {
        const qint32 user = anyApplicant();
        const QByteArray rawTitle = QStringLiteral("Raw %1").arg(i).toUtf8();
        measure(rawTx, [&] {
            rawCheck(db, sqlite3_exec(db.handle(), "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr));
            const QByteArray edited =
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
            rawBindRow(raw, user, rawTitle, edited, record);
            rawCheck(db, sqlite3_step(raw), SQLITE_DONE);
            sqlite3_reset(raw);
            rawCheck(db, sqlite3_exec(db.handle(), "COMMIT;", nullptr, nullptr, nullptr));
        });
        // Saving over one of the applicant's stored applications.
        const QString title = formTitle(int(rng.bounded(kFormsPerApplicant)));
        measure(save, [&] { record.Save(db, user, title); });
    }
    sqlite3_finalize(raw);
    report("save", save);
    report("raw transaction", rawTx);

    Samples load, formList, all;
    for (int i = 0; i < 500; ++i) {
        qint32 user = anyApplicant();
        const QString title = formTitle(int(rng.bounded(kFormsPerApplicant)));
        cls8710 loaded;
        bool found = false;
        measure(load, [&] { found = loaded.Load(db, user, title); });
        if (!found) {
            std::fprintf(stderr, "velarin-bench-store: application not found\n");
            return 1;
        }
    }
    for (int i = 0; i < 500; ++i) {
        const qint32 user = anyApplicant();
        qsizetype count = 0;
        measure(formList, [&] { count = Catalogue::formTitles(db, user).size(); });
        if (count < kFormsPerApplicant) {
            std::fprintf(stderr, "velarin-bench-store: form list too short\n");
            return 1;
        }
    }
    for (int i = 0; i < 31; ++i) {
        qsizetype count = 0;
        measure(all, [&] { count = Catalogue::allMembers(db).size(); });
        if (count != kApplicants) {
            std::fprintf(stderr, "velarin-bench-store: applicant list incomplete\n");
            return 1;
        }
    }

    report("load", load);
    report("form list", formList);
    report("all applicants", all);

    figure("save_vs_raw", medianMs(save.wallNs) / medianMs(rawTx.wallNs), "ratio", "<=", 1.5);
    figure("load_ms", medianMs(load.wallNs), "ms", "<=", 2);
    figure("form_list_ms", medianMs(formList.wallNs), "ms", "<=", 5);
    figure("all_applicants_ms", medianMs(all.wallNs), "ms", "<=", 20);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    try {
        return run();
    } catch (const DbError& e) {
        std::fprintf(stderr, "velarin-bench-store: %s\n", qPrintable(e.message()));
        return 1;
    }
}
