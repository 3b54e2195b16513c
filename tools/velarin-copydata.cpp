// velarin-copydata --from SETTINGS [--from-file FILE [--from-password-file PASSWORDFILE]] --to SETTINGS
//                  [--to-file FILE]
//
// Copies a school's data from one database of the program into another:
// every group, applicant and stored application, with its identifier, as
// stored. Each side is named by installation settings: with Engine=postgresql
// the database on the server they name (log in as the database's owner),
// otherwise the local encrypted file given with --from-file or --to-file,
// read with the settings' password. A server database to copy into must
// have the program's tables (velarin-createdb makes them), all empty; a file
// to copy into must not exist yet and is created. The copy is read back before it is kept:
// the counts of the three tables and a digest of every row of both sides
// must be equal, otherwise nothing is copied.
//
// A file to copy that is protected by a password is opened with the password
// typed at the terminal (not shown), or with the first line of the file
// named by --from-password-file; never one given on the command line or in
// the environment. The new file has the installation's shared key.
#include "store/copy/StoreCopy.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/NewDatabaseFile.h"
#include "store/engine/PasswordHeader.h"
#include "util/InstallSettings.h"
#include "util/PasswordInput.h"
#include "util/SecretBytes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <utility>

using namespace velarin;

namespace {

// The database to copy into: the server's, or a new file with the program's
// tables.
Database openTarget(const InstallSettings& settings, const QString& file, bool* madeFile)
{
    if (settings.engine == InstallSettings::Engine::Server) {
        // The tables, and the rights of the program's user on them, come
        // from velarin-createdb.
        return Database::connect(settings.server);
    }
    if (QFileInfo::exists(file))
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("%1\n\nThe file exists; a copy goes into a new file only.").arg(file));
    NewDatabaseFile::create(file, settings.databasePassword, NewDatabaseFile::shippedSchema());
    // The new file is the program's own from here on: a copy that fails
    // removes it.
    *madeFile = true;
    return Database::open(settings, file);
}

// The key of the local file `file` to copy: the settings' shared key, or the
// key from the password of a protected file.
std::optional<DatabaseKey> sourceKey(const InstallSettings& settings, const QString& file, const QString& passwordFile)
{
    PasswordHeader header;
    if (PasswordHeader::read(file, &header) != PasswordHeader::Kind::Password)
        return DatabaseKey(settings.databasePassword);
    QString error;
    QString password = PasswordInput::read(passwordFile, QStringLiteral("Password of %1: ").arg(file), &error);
    if (password.isEmpty()) {
        std::fprintf(stderr, "velarin-copydata: %s\n", qPrintable(error));
        return std::nullopt;
    }
    DatabaseKey key = DatabaseKey::fromPassword(password, header);
    SecretBytes::wipe(password);
    return key;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Copies every group, applicant and application between two "
                                                    "databases of velarin."));
    parser.addHelpOption();
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("Settings of the database to copy."),
                                  QStringLiteral("SETTINGS"));
    const QCommandLineOption fromFile(QStringLiteral("from-file"), QStringLiteral("The local file to copy."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("Settings of the database to copy into."),
                                QStringLiteral("SETTINGS"));
    const QCommandLineOption toFile(QStringLiteral("to-file"), QStringLiteral("The new local file to copy into."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption fromPasswordFile(
        QStringLiteral("from-password-file"),
        QStringLiteral("A file whose first line is the password of the protected file to copy (otherwise it is "
                       "asked for at the terminal)."),
        QStringLiteral("PASSWORDFILE"));
    parser.addOptions({from, fromFile, fromPasswordFile, to, toFile});
    parser.process(app);
    if (!parser.isSet(from) || !parser.isSet(to)) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    const InstallSettings source = InstallSettings::read(parser.value(from));
    const InstallSettings target = InstallSettings::read(parser.value(to));
    for (const auto& [settings, option] : {std::pair{&source, &fromFile}, std::pair{&target, &toFile}}) {
        if (settings->engine == InstallSettings::Engine::LocalFile && !parser.isSet(*option)) {
            std::fprintf(stderr, "velarin-copydata: a local file needs --%s FILE\n",
                         qPrintable(option->names().first()));
            return 2;
        }
    }

    const QString targetFile = parser.value(toFile);
    bool madeFile = false;
    try {
        std::optional<DatabaseKey> key;
        if (source.engine == InstallSettings::Engine::LocalFile) {
            key = sourceKey(source, parser.value(fromFile), parser.value(fromPasswordFile));
            if (!key)
                return 1;
        }
        Database original = Database::open(source, parser.value(fromFile), Database::Mode::ExclusiveReadWrite, key);
        Database copy = openTarget(target, targetFile, &madeFile);
        const StoreCopy::Contents copied = StoreCopy::copy(original, copy);
        std::printf("velarin-copydata: copied %s\n", qPrintable(copied.describe()));
        std::printf("velarin-copydata: from %s\n", qPrintable(original.describe()));
        std::printf("velarin-copydata: into %s\n", qPrintable(copy.describe()));
    } catch (const DbError& e) {
        // A file this run made holds nothing but the empty tables.
        if (madeFile)
            QFile::remove(targetFile);
        std::fprintf(stderr, "velarin-copydata: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
