// velarin-bench-backup: one backup and one restore of a full database.
//
// Fills a temporary database with 10 000 applicants and 100 000 stored
// applications, then measures:
//  - reading the database file once from the disk: the file's pages are
//    dropped from the system's cache first (posix_fadvise DONTNEED after an
//    fsync, checked with mincore), then it is read from start to end;
//  - one backup as "Back Up Now" makes it (the file's encrypted pages copied
//    through the open connection, check, rename, flush), with the database
//    file dropped from the cache before the program's connection opens it;
//  - one restore as "Restore…" does it (copy the backup beside the database
//    and check it, back up the current data, swap the files, open the
//    restored one), with both files dropped from the cache first;
//  - once each: the check of a fresh copy, the biggest part of a backup and
//    of a restore, and for comparison the engine's online copy, which
//    decrypts and encrypts every page again (backups were copied that way
//    before).
// Each is run three times; the figures are the medians. The targets are
// three times the median time of reading the file once.
#include "store/backup/Backup.h"
#include "store/backup/BackupError.h"
#include "store/backup/BackupFolder.h"
#include "store/backup/Restore.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/SqlCipherConnection.h"
#include "support/BenchDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace velarin;

namespace {

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The share of the file's pages in the system's cache, 0 to 1.
double cachedShare(int fd, qint64 size)
{
    if (size <= 0)
        return 0;
    void* map = mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED)
        return -1;
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident(size_t((size + page - 1) / page));
    double share = -1;
    if (mincore(map, size_t(size), resident.data()) == 0)
        share = double(std::count_if(resident.begin(), resident.end(), [](unsigned char c) { return c & 1; })) /
                double(resident.size());
    munmap(map, size_t(size));
    return share;
}

// Drops the file's pages from the system's cache. Never called on the
// database while the program's connection is open: closing this second
// handle would end the connection's lock.
void dropFromCache(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        qFatal("cannot open %s", qPrintable(file));
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    const double left = cachedShare(fd, QFileInfo(file).size());
    ::close(fd);
    if (left > 0.01)
        std::printf("# note: %.0f %% of %s stayed in the cache\n", left * 100, qPrintable(QFileInfo(file).fileName()));
}

// Reads the file once from start to end in 1 MiB pieces; milliseconds.
double readOnce(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        qFatal("cannot open %s", qPrintable(file));
    std::vector<char> buffer(1 << 20);
    QElapsedTimer t;
    t.start();
    qint64 total = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
        total += n;
    const double ms = double(t.nsecsElapsed()) / 1e6;
    ::close(fd);
    if (total != QFileInfo(file).size())
        qFatal("short read of %s", qPrintable(file));
    return ms;
}

int run()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velarin.dat"));
    const QString key = bench::createFullDatabase(path);
    if (key.isEmpty())
        return 1;
    const double sizeMb = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    std::printf("# database file: %.1f MiB (%lld bytes), in %s\n", sizeMb, QFileInfo(path).size(),
                qPrintable(dir.path()));

    std::vector<double> reads, warmReads;
    for (int i = 0; i < 3; ++i) {
        dropFromCache(path);
        reads.push_back(readOnce(path));
        warmReads.push_back(readOnce(path));
    }
    const double readMs = medianOf(reads);
    std::printf("# read once from the disk: median %.1f ms (%.0f MiB/s); from the cache: %.1f ms\n", readMs,
                sizeMb / (readMs / 1000.0), medianOf(warmReads));

    const BackupFolder folder(path, QString());
    folder.prepare();
    const QDateTime start(QDate(2026, 3, 14), QTime(9, 0));
    std::vector<double> backups, backupsCpu;
    QString backup;
    for (int i = 0; i < 3; ++i) {
        dropFromCache(path);
        Database db = Database::open(path, key);
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        backup = folder.makeNow(db, key, start.addSecs(60 * i));
        backups.push_back(double(t.nsecsElapsed()) / 1e6);
        backupsCpu.push_back(cpuMs() - cpu);
    }
    std::printf("# backup: median %.1f ms wall-clock, %.1f ms CPU; runs %.1f, %.1f, %.1f ms\n", medianOf(backups),
                medianOf(backupsCpu), backups[0], backups[1], backups[2]);

    // Once each: the engine's page-by-page online copy into a new encrypted
    // file (every page decrypted and encrypted again), and the check of that
    // copy right after it was written, as a backup checks its copy (opened
    // with the key, integrity check, row counts).
    {
        const QString scratch = dir.filePath(QStringLiteral("scratch.dat"));
        dropFromCache(path);
        sqlite3* source = nullptr;
        Database db = SqlCipherConnection::open(path, key, Database::Mode::ExclusiveReadWrite, &source);
        {
            sqlite3* target = nullptr;
            Database copy = SqlCipherConnection::open(scratch, key, Database::Mode::Create, &target);
            copy.exec(QStringLiteral("PRAGMA journal_mode=OFF;"));
            QElapsedTimer t;
            t.start();
            const double cpu = cpuMs();
            sqlite3_backup* engine = sqlite3_backup_init(target, "main", source, "main");
            const int stepped = engine ? sqlite3_backup_step(engine, -1) : SQLITE_ERROR;
            if (sqlite3_backup_finish(engine) != SQLITE_OK || stepped != SQLITE_DONE)
                qFatal("the engine's copy failed");
            std::printf("# for comparison: the engine's online copy %.1f ms wall-clock, %.1f ms CPU\n",
                        double(t.nsecsElapsed()) / 1e6, cpuMs() - cpu);
        }
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        Backup::check(scratch, key);
        std::printf("# part: the check of a fresh copy %.1f ms wall-clock, %.1f ms CPU\n",
                    double(t.nsecsElapsed()) / 1e6, cpuMs() - cpu);
        QFile::remove(scratch);
    }

    std::vector<double> restores, restoresCpu, prepares;
    for (int i = 0; i < 3; ++i) {
        dropFromCache(path);
        dropFromCache(backup);
        std::optional<Database> db;
        db.emplace(Database::open(path, key));
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        Restore restore(path, key);
        restore.prepare(backup);
        prepares.push_back(double(t.nsecsElapsed()) / 1e6);
        restore.replace(db, folder, start.addSecs(3600 + 60 * i));
        restores.push_back(double(t.nsecsElapsed()) / 1e6);
        restoresCpu.push_back(cpuMs() - cpu);
    }
    std::printf("# restore: median %.1f ms wall-clock (copying and checking the backup %.1f ms), %.1f ms CPU; "
                "runs %.1f, %.1f, %.1f ms\n",
                medianOf(restores), medianOf(prepares), medianOf(restoresCpu), restores[0], restores[1], restores[2]);

    std::printf("figure backup_ms %.1f ms target <= %.1f\n", medianOf(backups), 3 * readMs);
    std::printf("figure restore_ms %.1f ms target <= %.1f\n", medianOf(restores), 3 * readMs);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    try {
        return run();
    } catch (const DbError& e) {
        std::fprintf(stderr, "velarin-bench-backup: %s\n", qPrintable(e.message()));
    } catch (const BackupError& e) {
        std::fprintf(stderr, "velarin-bench-backup: %s\n", qPrintable(e.message()));
    }
    return 1;
}
