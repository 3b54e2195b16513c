// Unlocking a database protected by a password, as a start does it: the key
// derived from the password with the parameters the file carries (Argon2id,
// the program's default parameters), then the file opened for exclusive use
// and its tables checked. Beside it, the same open with the installation's
// shared key, and the derivation alone.
//
// Prints figure lines (bench/README.md); the median of 7 of each.
#include "store/engine/Database.h"
#include "store/engine/DatabaseKey.h"
#include "store/engine/NewDatabaseFile.h"
#include "store/engine/PasswordHeader.h"
#include "store/engine/Rekey.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velarin;

namespace {

constexpr int Runs = 7;
const QString SharedKey = QStringLiteral("bench shared key");
const QString Password = QStringLiteral("a password of the benchmark");

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename F>
double timed(F&& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("shared.dat"));
    const QString file = dir.filePath(QStringLiteral("protected.dat"));
    NewDatabaseFile::create(shared, SharedKey, NewDatabaseFile::shippedSchema());
    NewDatabaseFile::create(file, SharedKey, NewDatabaseFile::shippedSchema());
    {
        Database db = Database::open(file, DatabaseKey(SharedKey));
        Rekey::run(db, DatabaseKey(SharedKey), DatabaseKey::fromPassword(Password, PasswordHeader::fresh()));
    }
    PasswordHeader header;
    if (PasswordHeader::read(file, &header) != PasswordHeader::Kind::Password) {
        std::fprintf(stderr, "the protected file has no password header\n");
        return 1;
    }
    std::printf("# Argon2id: %d passes, %d MiB\n", header.passes(), (1 << header.memoryLog2()) / (1 << 20));

    std::vector<double> unlocks, derivations, sharedOpens;
    for (int i = 0; i < Runs; ++i) {
        unlocks.push_back(timed([&] {
            PasswordHeader read;
            PasswordHeader::read(file, &read);
            Database db = Database::open(file, DatabaseKey::fromPassword(Password, read));
        }));
        derivations.push_back(timed([&] { (void)header.derive(Password); }));
        sharedOpens.push_back(timed([&] { Database db = Database::open(shared, DatabaseKey(SharedKey)); }));
    }
    std::printf("figure unlock_ms %.1f ms target <= 1000\n", median(unlocks));
    std::printf("figure unlock_derive_ms %.1f ms target <= 1000\n", median(derivations));
    std::printf("figure open_shared_key_ms %.1f ms target <= 100\n", median(sharedOpens));
    return 0;
}
