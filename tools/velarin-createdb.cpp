// velarin-createdb SETTINGS SCHEMA.sql OUT.dat
//   Creates a new database file, encrypted with the password of the
//   installation settings, and runs the schema on it; readable by its owner
//   only. Refuses to touch an existing file: that file is the user's data.
// velarin-createdb [--grant ROLE] SETTINGS
//   With Engine=postgresql in the settings: creates the program's tables in
//   the empty database on the server the settings name, logged in as the
//   settings' user (the database's owner). Refuses a database that already
//   holds them. --grant gives the database user ROLE, which the copies of
//   the program log in as, the rights the program needs and no more. The
//   tables and the rights are one transaction: when the grant fails, no
//   table is left and the command can simply be run again.
// velarin-createdb --upgrade SETTINGS
//   With Engine=postgresql: upgrades the tables that an earlier version made
//   on the server to store a date left out as no value (the program itself
//   upgrades a local file), in one transaction, as the database's owner.
//   Does nothing when they are upgraded already.
#include "store/catalogue/DateStorage.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/NewDatabaseFile.h"
#include "store/engine/ServerSchema.h"
#include "util/InstallSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace velarin;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: velarin-createdb SETTINGS SCHEMA.sql OUT.dat\n"
                         "       velarin-createdb [--grant ROLE] SETTINGS   (Engine=postgresql)\n"
                         "       velarin-createdb --upgrade SETTINGS        (Engine=postgresql)\n");
    return 2;
}

int createOnServer(const InstallSettings& settings, const QString& grantTo)
{
    try {
        Database db = Database::connect(settings.server, Database::Mode::Create);
        ServerSchema::create(db, grantTo);
        std::printf("velarin-createdb: created the tables in %s\n", qPrintable(db.describe()));
        if (!grantTo.isEmpty())
            std::printf("velarin-createdb: granted the program's rights to %s\n", qPrintable(grantTo));
    } catch (const DbError& e) {
        std::fprintf(stderr, "velarin-createdb: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

int upgradeOnServer(const InstallSettings& settings)
{
    try {
        Database db = Database::connect(settings.server);
        if (DateStorage::upgrade(db))
            std::printf("velarin-createdb: upgraded the tables in %s\n", qPrintable(db.describe()));
        else
            std::printf("velarin-createdb: the tables in %s are upgraded already\n", qPrintable(db.describe()));
    } catch (const DbError& e) {
        std::fprintf(stderr, "velarin-createdb: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

int createFile(const InstallSettings& settings, const QString& settingsFile, const QString& schemaFile,
               const QString& out)
{
    if (QFileInfo::exists(out)) {
        std::fprintf(stderr, "velarin-createdb: %s exists; not touched\n", qPrintable(out));
        return 1;
    }
    if (settings.databasePassword.isEmpty()) {
        std::fprintf(stderr, "velarin-createdb: %s has no database password\n", qPrintable(settingsFile));
        return 1;
    }
    QFile schema(schemaFile);
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velarin-createdb: cannot read %s\n", qPrintable(schemaFile));
        return 1;
    }
    try {
        NewDatabaseFile::create(out, settings.databasePassword, QString::fromUtf8(schema.readAll()));
    } catch (const DbError& e) {
        std::fprintf(stderr, "velarin-createdb: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args[0] == QLatin1String("--upgrade")) {
        if (args.size() != 2)
            return usage();
        const InstallSettings settings = InstallSettings::read(args[1]);
        if (settings.engine != InstallSettings::Engine::Server) {
            std::fprintf(stderr, "velarin-createdb: --upgrade is for a server; the program upgrades its file\n");
            return 1;
        }
        return upgradeOnServer(settings);
    }
    QString grantTo;
    if (args.size() >= 2 && args[0] == QLatin1String("--grant")) {
        grantTo = args[1];
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage();
    const InstallSettings settings = InstallSettings::read(args[0]);
    if (settings.engine == InstallSettings::Engine::Server) {
        if (args.size() != 1)
            return usage();
        return createOnServer(settings, grantTo);
    }
    if (settings.engine == InstallSettings::Engine::Unknown) {
        std::fprintf(stderr, "velarin-createdb: %s names an unknown database engine\n", qPrintable(args[0]));
        return 1;
    }
    if (args.size() != 3 || !grantTo.isEmpty())
        return usage();
    return createFile(settings, args[0], args[1], args[2]);
}
