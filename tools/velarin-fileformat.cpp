// velarin-fileformat: the database file as one build writes it and another
// reads it, through the program's own store, backup and restore code. Run by
// scripts/cross-file-format with the builds of two Debian releases on one
// folder.
//
// velarin-fileformat write SCHEMA.sql DIR LABEL
//   Makes DIR/velarin.dat (and DIR/installation.cfg with its key) from the
//   schema, fills it with known content (groups, applicants, applications
//   with every field of the record set), and backs it up into
//   DIR/backups/written-by-LABEL.dat.
// velarin-fileformat change DIR LABEL
//   Checks every backup in DIR/backups, opens DIR/velarin.dat as the program
//   does, restores the newest backup another build wrote (backing the
//   current data up first, as a restore does), saves a change (a group, an
//   applicant, an application, and an edit of a stored one), and backs the
//   result up into DIR/backups/changed-by-LABEL.dat.
// velarin-fileformat dump FILE DIR
//   Checks FILE as a backup is checked (key of DIR/installation.cfg, the
//   engine's integrity check), then prints everything it holds as text:
//   every group, applicant and stored application with each field.
// Each command takes --password-file FILE at its end: with write, the
// database is then protected by the password on the first line of FILE
// before it is backed up; with change and dump, a protected file is opened
// with that password (otherwise it is asked for at the terminal, not shown).
// Exit status 0 on success; 1 with the reason on standard error.
#include "record/cls8710.h"
#include "store/backup/Backup.h"
#include "store/backup/BackupError.h"
#include "store/backup/BackupFolder.h"
#include "store/backup/Restore.h"
#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "store/engine/Database.h"
#include "store/engine/DatabaseKey.h"
#include "store/engine/DbError.h"
#include "store/engine/NewDatabaseFile.h"
#include "store/engine/PasswordHeader.h"
#include "store/engine/Rekey.h"
#include "util/InstallSettings.h"
#include "util/PasswordInput.h"
#include "util/SecretBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace velarin;

namespace {

// Quotes, letters beyond ASCII and a character beyond the first plane: the
// key reaches the cipher as the same bytes on every build.
const char* const kKey = "file format 'crossing' key: Zürich \xe2\x9c\x88 \xf0\x9f\x9b\xa9";

QString settingsFile(const QString& dir) { return dir + QStringLiteral("/installation.cfg"); }
QString databaseFile(const QString& dir) { return dir + QStringLiteral("/velarin.dat"); }
QString backupFile(const QString& dir, const QString& name) { return dir + QStringLiteral("/backups/") + name; }

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// Stores `record` under `title`, replacing exactly the copy `expected` names.
void store(Database& db, const cls8710& record, qint32 userId, const QString& title,
           const SaveExpectation& expected = SaveExpectation::nothing())
{
    if (StoredApplications::save(db, record, userId, title, expected).result != SaveOutcome::Result::Saved)
        fail(QStringLiteral("the application \"%1\" was not stored").arg(title));
}

QString sharedKeyOf(const QString& dir)
{
    const InstallSettings settings = InstallSettings::read(settingsFile(dir));
    if (settings.databasePassword.isEmpty())
        fail(settingsFile(dir) + QStringLiteral(" holds no key"));
    return settings.databasePassword;
}

// The file named by --password-file; empty when none was named.
QString passwordFile;

QString password()
{
    QString error;
    QString typed = PasswordInput::read(passwordFile, QStringLiteral("Password: "), &error);
    if (typed.isEmpty())
        fail(error);
    return typed;
}

// The key of `file`: the shared key of DIR's settings, or for a file
// protected by a password, the key of that password.
DatabaseKey keyOf(const QString& dir, const QString& file)
{
    PasswordHeader header;
    if (PasswordHeader::read(file, &header) != PasswordHeader::Kind::Password)
        return DatabaseKey(sharedKeyOf(dir));
    QString typed = password();
    DatabaseKey key = DatabaseKey::fromPassword(typed, header);
    SecretBytes::wipe(typed);
    return key;
}

// A value for each field of the record, different from field to field and
// from `seed` to `seed`: negative numbers, fractions that binary cannot hold
// exactly, text beyond ASCII, dates far apart.
cls8710 knownRecord(int seed)
{
    cls8710 record;
    int i = 0;
    for (const cls8710::Field& f : cls8710::fields()) {
        const int n = seed * 1000 + i++;
        switch (f.kind) {
        case cls8710::Kind::Bool:
            record.setValue(f, (n % 3) == 0);
            break;
        case cls8710::Kind::Int16:
            record.setValue(f, n % 2 ? -(n % 30000) : n % 30000);
            break;
        case cls8710::Kind::Text:
            record.setValue(f, QStringLiteral("%1 %2 Ünïcödé \u2708 'q' \"dq\"").arg(QLatin1String(f.name)).arg(n));
            break;
        case cls8710::Kind::TextAsHeld:
            record.setValue(f, QStringLiteral("Held %1 ßé").arg(n));
            break;
        case cls8710::Kind::Date:
            record.setValue(f, QDate(1931, 2, 28).addDays(n * 97L % 40000));
            break;
        case cls8710::Kind::Hours:
            record.setValue(f, n * 1.1 + 0.05);
            break;
        }
    }
    return record;
}

void write(const QString& schemaFile, const QString& dir, const QString& label)
{
    if (QFileInfo::exists(databaseFile(dir)))
        fail(databaseFile(dir) + QStringLiteral(" exists"));
    QFile schema(schemaFile);
    if (!schema.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + schemaFile);
    if (!QDir().mkpath(dir + QStringLiteral("/backups")))
        fail(QStringLiteral("cannot make ") + dir + QStringLiteral("/backups"));
    QFile settings(settingsFile(dir));
    if (!settings.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        settings.write(QByteArray("[Database]\nPassword=") + kKey + '\n') < 0 || !settings.flush())
        fail(QStringLiteral("cannot write ") + settingsFile(dir));
    settings.close();
    const QString shared = sharedKeyOf(dir);
    DatabaseKey key(shared);
    NewDatabaseFile::create(databaseFile(dir), shared, QString::fromUtf8(schema.readAll()));
    Database db = Database::open(databaseFile(dir), key);
    const qint32 school = Roster::addGroup(db, QStringLiteral("Flight school Ødegård"));
    const qint32 club = Roster::addGroup(db, QStringLiteral("Club 'Cirrus' \u2708"));
    const qint32 ann =
        Roster::addApplicant(db, QStringLiteral("Ann"), QStringLiteral("Q"), QStringLiteral("Lee"), school);
    const qint32 bo = Roster::addApplicant(db, QStringLiteral("Bø"), QString(), QStringLiteral("Ångström"), school);
    const qint32 cy =
        Roster::addApplicant(db, QStringLiteral("Cy"), QStringLiteral("D."), QStringLiteral("O'Neil"), club);
    store(db, knownRecord(1), ann, QStringLiteral("Private pilot"));
    store(db, knownRecord(2), ann, QStringLiteral("Instrument rating"));
    store(db, knownRecord(3), bo, QStringLiteral("Commercial – Ünïcödé"));
    store(db, knownRecord(4), cy, QStringLiteral("Flight instructor"));
    if (!passwordFile.isEmpty()) {
        QString typed = password();
        key = DatabaseKey::fromPassword(typed, PasswordHeader::fresh());
        SecretBytes::wipe(typed);
        Rekey::run(db, DatabaseKey(shared), key);
    }
    Backup::make(db, backupFile(dir, QStringLiteral("written-by-%1.dat").arg(label)), key);
}

void change(const QString& dir, const QString& label)
{
    const DatabaseKey key = keyOf(dir, databaseFile(dir));
    const BackupFolder folder(databaseFile(dir), QString());
    QString restoreFrom;
    for (const QFileInfo& backup :
         QDir(folder.path()).entryInfoList({QStringLiteral("*.dat")}, QDir::Files, QDir::Time)) {
        Backup::check(backup.filePath(), key);
        if (restoreFrom.isEmpty() && !backup.fileName().endsWith(QStringLiteral("-by-%1.dat").arg(label)))
            restoreFrom = backup.filePath();
    }
    if (restoreFrom.isEmpty())
        fail(QStringLiteral("no backup of another build in ") + folder.path());

    std::optional<Database> db;
    db.emplace(Database::open(databaseFile(dir), key));
    Restore restore(databaseFile(dir), key);
    restore.prepare(restoreFrom);
    restore.replace(db, folder, QDateTime(QDate(2026, 1, 1), QTime(12, 0)));

    const qint32 group = Roster::addGroup(*db, QStringLiteral("Changed by ") + label);
    const qint32 dee = Roster::addApplicant(*db, QStringLiteral("Dee"), QString(), label, group);
    store(*db, knownRecord(5), dee, QStringLiteral("Saved by ") + label);
    // An edit of an application the other build stored.
    qint32 userId = 0;
    for (const MemberRow& member : Roster::allMembers(*db))
        if (member.firstName == QLatin1String("Ann") && member.lastName == QLatin1String("Lee"))
            userId = member.userId;
    cls8710 record;
    const std::optional<StoredCopy> opened =
        StoredApplications::load(*db, record, userId, QStringLiteral("Private pilot"));
    if (!opened)
        fail(QStringLiteral("the application \"Private pilot\" is missing"));
    record.setValue(cls8710::fields()[1], !record.value(cls8710::fields()[1]).toBool());
    for (const cls8710::Field& f : cls8710::fields())
        if (f.kind == cls8710::Kind::Text || f.kind == cls8710::Kind::Hours) {
            record.setValue(f, f.kind == cls8710::Kind::Text ? QVariant(QStringLiteral("edited by ") + label)
                                                             : QVariant(record.value(f).toDouble() + 0.25));
        }
    store(*db, record, userId, QStringLiteral("Private pilot"), SaveExpectation::copy(opened->saveNumber));
    Backup::make(*db, backupFile(dir, QStringLiteral("changed-by-%1.dat").arg(label)), key);
}

QString shown(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    default:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    }
}

void dump(const QString& file, const QString& dir)
{
    const DatabaseKey key = keyOf(dir, file);
    const RowCounts counts = Backup::check(file, key);
    Database db = Database::open(file, key, Database::Mode::ReadOnly);
    QStringList out;
    out << QStringLiteral("rows: %1 groups, %2 applicants, %3 applications")
               .arg(counts.groups)
               .arg(counts.applicants)
               .arg(counts.applications);
    for (const GroupRow& group : Roster::groups(db)) {
        out << QStringLiteral("group %1 \"%2\"").arg(group.id).arg(group.title);
        for (const MemberRow& member : Roster::membersOfGroup(db, group.id)) {
            const std::optional<ApplicantNames> names = Roster::applicant(db, member.userId);
            if (!names)
                fail(QStringLiteral("applicant %1 is listed but cannot be read").arg(member.userId));
            out << QStringLiteral("  applicant %1 \"%2\" \"%3\" \"%4\"")
                       .arg(member.userId)
                       .arg(names->firstName, names->middleName, names->lastName);
            for (const QString& title : StoredApplications::formTitles(db, member.userId)) {
                cls8710 record;
                qint32 userId = member.userId;
                const std::optional<StoredCopy> copy = StoredApplications::load(db, record, userId, title);
                if (!copy)
                    fail(QStringLiteral("application \"%1\" is listed but cannot be read").arg(title));
                out << QStringLiteral("    application \"%1\" save %2 at %3")
                           .arg(copy->title)
                           .arg(copy->saveNumber)
                           .arg(copy->savedAt.toString(Qt::ISODateWithMs));
                for (const cls8710::Field& f : cls8710::fields())
                    out << QStringLiteral("      %1 = %2").arg(QLatin1String(f.column), shown(record.value(f)));
            }
        }
    }
    std::fputs(qPrintable(out.join(u'\n') + u'\n'), stdout);
}

int usage()
{
    std::fprintf(stderr, "usage: velarin-fileformat write SCHEMA.sql DIR LABEL [--password-file FILE]\n"
                         "       velarin-fileformat change DIR LABEL [--password-file FILE]\n"
                         "       velarin-fileformat dump FILE DIR [--password-file FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[args.size() - 2] == QLatin1String("--password-file")) {
        passwordFile = args.last();
        args = args.mid(0, args.size() - 2);
    }
    if (args.isEmpty())
        return usage();
    try {
        if (args.size() == 4 && args[0] == QLatin1String("write"))
            write(args[1], args[2], args[3]);
        else if (args.size() == 3 && args[0] == QLatin1String("change"))
            change(args[1], args[2]);
        else if (args.size() == 3 && args[0] == QLatin1String("dump"))
            dump(args[1], args[2]);
        else
            return usage();
    } catch (const DbError& e) {
        std::fprintf(stderr, "velarin-fileformat %s: %s\n", qPrintable(args[0]), qPrintable(e.message()));
        return 1;
    } catch (const BackupError& e) {
        std::fprintf(stderr, "velarin-fileformat %s: %s\n", qPrintable(args[0]), qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velarin-fileformat %s: %s\n", qPrintable(args[0]), e.what());
        return 1;
    }
    return 0;
}
