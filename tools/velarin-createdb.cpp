// velarin-createdb SETTINGS SCHEMA.sql OUT.dat
// Creates a new database file, encrypted with the password of the
// installation settings, and runs the schema on it. Refuses to touch an
// existing file: that file is the user's data.
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Transaction.h"
#include "util/InstallSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace velarin;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: velarin-createdb SETTINGS SCHEMA.sql OUT.dat\n");
        return 2;
    }
    const QString out = args[3];
    if (QFileInfo::exists(out)) {
        std::fprintf(stderr, "velarin-createdb: %s exists; not touched\n", qPrintable(out));
        return 1;
    }
    const InstallSettings settings = InstallSettings::read(args[1]);
    if (settings.databasePassword.isEmpty()) {
        std::fprintf(stderr, "velarin-createdb: %s has no database password\n", qPrintable(args[1]));
        return 1;
    }
    QFile schema(args[2]);
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velarin-createdb: cannot read %s\n", qPrintable(args[2]));
        return 1;
    }
    const QString sql = QString::fromUtf8(schema.readAll());
    try {
        Database db = Database::open(out, settings.databasePassword, Database::Mode::Create);
        Transaction tx(db);
        db.exec(sql);
        tx.commit();
    } catch (const DbError& e) {
        QFile::remove(out);
        std::fprintf(stderr, "velarin-createdb: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
