#include "ui/mainwindow/BackupActions.h"

#include "print/Side1Document.h"
#include "store/backup/BackupError.h"
#include "store/backup/BackupFolder.h"
#include "store/backup/Leftovers.h"
#include "store/backup/Restore.h"
#include "store/backup/RowCounts.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/PasswordHeader.h"
#include "ui/Notices.h"
#include "ui/Session.h"
#include "ui/mainwindow/PasswordActions.h"
#include "ui/password/PasswordPrompt.h"
#include "ui/platform/FileChooser.h"
#include "ui/platform/MessageBox.h"
#include "ui/widgets/BusyCursor.h"
#include "util/Clock.h"
#include "util/Configuration.h"
#include "util/InstallSettings.h"
#include "util/SecretBytes.h"
#include "util/TextUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <optional>
#include <utility>

namespace velarin {

namespace {

QString counted(qint64 n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString holdings(const RowCounts& c)
{
    return QStringLiteral("%1 with %2 in %3")
        .arg(counted(c.applicants, "applicant", "applicants"),
             counted(c.applications, "stored application", "stored applications"),
             counted(c.groups, "group", "groups"));
}

// What a user does about a damaged database.
QString restoreAdvice()
{
    return QStringLiteral("To go back to a sound backup: click \"Data Backup\", then \"Restore\u2026\", and choose "
                          "the newest backup. The damaged database file is then kept aside beside it, not deleted.");
}

// Backups are copies of the local database file; a database on a server is
// backed up by the server's administrator.
bool keepsDataInLocalFile(Session& session) { return session.hasDatabase() && !session.db().isServer(); }

} // namespace

BackupActions::BackupActions(Session& session, QWidget* window, Hooks hooks)
    : m_session(session), m_window(window), m_hooks(std::move(hooks))
{
}

BackupFolder BackupActions::folder() const
{
    return BackupFolder(m_session.DatabaseFilePath, Configuration::BackupDirectory(m_session.ConfigFilePath));
}

QStringList BackupActions::writtenWhole() const
{
    QStringList files = {Side1Document(m_session.places.dataDir()).path(), m_session.ConfigFilePath};
    if (!m_session.places.inProgramFolder())
        files.append(JoinPath(m_session.places.configDir(), InstallSettings::fileName()));
    return files;
}

void BackupActions::makeDailyBackup()
{
    const bool localFile = keepsDataInLocalFile(m_session);
    const BackupFolder backups = folder();
    const QDate today = Clock::instance().today();
    // The program holds the database for itself now: no other copy of it
    // is writing any of these.
    Leftovers::remove({.databaseFile = localFile ? m_session.DatabaseFilePath : QString(),
                       .backups = localFile ? &backups : nullptr,
                       .today = today,
                       .writtenWhole = writtenWhole()});
    if (!localFile)
        return;

    const std::optional<QString> unusableKept = Configuration::UnusableBackupsKept(m_session.ConfigFilePath);
    try {
        const BackupFolder::Daily daily = backups.makeDaily(m_session.db(), m_session.databaseKey(), today,
                                                            Configuration::BackupsKept(m_session.ConfigFilePath));
        if (!daily.notRemoved.isEmpty())
            m_startNotices.append(QStringLiteral("Today's backup of your data was made:\n\n%1\n\nbut these older "
                                                 "backups could not be removed:\n\n%2")
                                      .arg(daily.path, daily.notRemoved.join(u'\n')));
    } catch (const BackupError& e) {
        if (e.databaseDamaged())
            m_startNotices.append(QStringLiteral("Today's backup of your data could not be made, because the database "
                                                 "is damaged:\n\n%1\n\n%2\n\nEarlier backups in %3 were not touched. "
                                                 "%4")
                                      .arg(m_session.DatabaseFilePath, e.message(), backups.path(), restoreAdvice()));
        else
            m_startNotices.append(QStringLiteral("Today's backup of your data could not be made.\n\n%1\n\nYour data is "
                                                 "unchanged, and earlier backups in %2 were not touched. The \"Data "
                                                 "Backup\" button can make a backup later.")
                                      .arg(e.message(), backups.path()));
    }
    if (const QStringList ahead = backups.datedAfter(today); !ahead.isEmpty())
        m_startNotices.append(
            QStringLiteral("The backup folder %1 holds backups dated after today (%2):\n\n%3\n\nThe "
                           "computer's clock may be wrong; please check its date. These backups "
                           "are kept: they are not counted among the daily backups kept, and "
                           "the program does not remove them.")
                .arg(backups.path(), QLocale::c().toString(today, QStringLiteral("yyyy-MM-dd")), ahead.join(u'\n')));
    if (unusableKept)
        m_startNotices.append(QStringLiteral("The configuration file %1 sets BackupsKept to \"%2\", which is not a "
                                             "whole number of at least 1. The newest %3 daily backups are kept "
                                             "instead.")
                                  .arg(m_session.ConfigFilePath, *unusableKept)
                                  .arg(Configuration::DefaultBackupsKept));
}

void BackupActions::reportStartNotices()
{
    if (m_startNotices.isEmpty())
        return;
    const QStringList notices = std::exchange(m_startNotices, QStringList());
    MessageBox::show(m_window, MessageBox::Icon::Exclamation, notices.join(QStringLiteral("\n\n\n")));
}

void BackupActions::showNotice()
{
    switch (Notices::showDataBackup(m_window, m_session.DatabaseFilePath)) {
    case Notices::DataBackupChoice::BackUpNow:
        backUpNow();
        break;
    case Notices::DataBackupChoice::Restore:
        restore();
        break;
    case Notices::DataBackupChoice::Password:
        if (keepsDataInLocalFile(m_session))
            passwords().showChoices();
        break;
    case Notices::DataBackupChoice::Ok:
        break;
    }
}

void BackupActions::backUpNow()
{
    if (!keepsDataInLocalFile(m_session))
        return;
    QString made;
    try {
        BusyCursor busy;
        made = folder().makeNow(m_session.db(), m_session.databaseKey(), Clock::instance().now());
    } catch (const BackupError& e) {
        if (e.databaseDamaged())
            MessageBox::show(m_window, MessageBox::Icon::Exclamation,
                             QStringLiteral("The backup could not be made, because the database is damaged:\n\n%1\n\n"
                                            "%2\n\nEarlier backups were not touched. %3")
                                 .arg(m_session.DatabaseFilePath, e.message(), restoreAdvice()));
        else
            MessageBox::show(m_window, MessageBox::Icon::Exclamation,
                             QStringLiteral("The backup could not be made.\n\n%1\n\nYour data is unchanged, and "
                                            "earlier backups were not touched.")
                                 .arg(e.message()));
        return;
    }
    MessageBox::show(m_window, MessageBox::Icon::Information,
                     QStringLiteral("A backup of your data was saved as:\n\n%1").arg(made));
}

void BackupActions::restore()
{
    if (!keepsDataInLocalFile(m_session))
        return;
    if (m_hooks.mayDiscardEdits && !m_hooks.mayDiscardEdits())
        return;
    const BackupFolder backups = folder();
    const QString start =
        QFileInfo(backups.path()).isDir() ? backups.path() : QFileInfo(m_session.DatabaseFilePath).absolutePath();
    const QString chosen = FileChooser::instance().openFile(m_window, QStringLiteral("Restore a Backup"), start,
                                                            QStringLiteral("Backups (*.dat);;All files (*)"));
    if (chosen.isEmpty())
        return;

    // A backup made under another password, or under the installation's
    // key while the data has a password, is read with its own key and
    // restored under the current one.
    std::optional<DatabaseKey> copyKey;
    if (!keyOfCopy(chosen, copyKey))
        return;

    // Every step reports through BackupError alone.
    Restore restore(m_session.DatabaseFilePath, m_session.databaseKey());
    RowCounts inBackup;
    try {
        BusyCursor busy;
        inBackup = restore.prepare(chosen, copyKey);
    } catch (const BackupError& e) {
        MessageBox::show(m_window, MessageBox::Icon::Exclamation,
                         QStringLiteral("The file\n\n%1\n\ncannot be restored. %2\n\nYour data is unchanged.")
                             .arg(QDir::toNativeSeparators(chosen), e.message()));
        return;
    }
    Restore::Current current;
    try {
        BusyCursor busy;
        current = restore.current(m_session.db());
    } catch (const BackupError& e) {
        MessageBox::show(m_window, MessageBox::Icon::Exclamation, e.message());
        return;
    }

    const QDateTime now = Clock::instance().now();
    const QString question =
        current.damaged()
            ? QStringLiteral("Your current data is damaged:\n\n%1\n\n%2\n\nRestore the backup\n\n%3\n\nin its "
                             "place?\n\nThe backup holds %4. The damaged database cannot be backed up; it is kept "
                             "aside as\n\n%5\n\nand the program never deletes it.")
                  .arg(QDir::toNativeSeparators(m_session.DatabaseFilePath), current.damage,
                       QDir::toNativeSeparators(chosen), holdings(inBackup),
                       QDir::toNativeSeparators(Restore::damagedName(m_session.DatabaseFilePath, now)))
            : QStringLiteral("Restore the backup\n\n%1\n\nin place of all of your current data?\n\nThe backup holds "
                             "%2; your current data holds %3. Your current data is backed up first, so that this "
                             "can be undone.")
                  .arg(QDir::toNativeSeparators(chosen), holdings(inBackup), holdings(current.counts));
    const MessageBox::Button answer = MessageBox::carefulQuestion(m_window, MessageBox::Icon::Exclamation, question,
                                                                  MessageBox::Yes | MessageBox::No, MessageBox::No);
    if (answer != MessageBox::Yes)
        return;

    QString undo;
    try {
        BusyCursor busy;
        undo = current.damaged() ? restore.replaceDamaged(m_session.AppDatabase, now)
                                 : restore.replace(m_session.AppDatabase, backups, now);
    } catch (const BackupError& e) {
        if (e.connectionLost()) {
            MessageBox::show(m_window, MessageBox::Icon::Critical,
                             QStringLiteral("The backup was not restored, and the database cannot be used any "
                                            "more. The program will close.\n\n") +
                                 e.message());
            if (m_hooks.databaseLost)
                m_hooks.databaseLost();
            return;
        }
        MessageBox::show(m_window, MessageBox::Icon::Exclamation,
                         QStringLiteral("The backup was not restored.\n\n") + e.message());
        return;
    }
    if (m_hooks.databaseReplaced)
        m_hooks.databaseReplaced();
    MessageBox::show(
        m_window, MessageBox::Icon::Information,
        current.damaged()
            ? QStringLiteral("The backup\n\n%1\n\nwas restored. The damaged database file is kept as\n\n%2")
                  .arg(QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(undo))
            : QStringLiteral("The backup\n\n%1\n\nwas restored. Your data as it was before is kept in the "
                             "backup\n\n%2")
                      .arg(QDir::toNativeSeparators(chosen), undo) +
                  (copyKey ? QStringLiteral("\n\nThe backup was made under another password (or without one); the "
                                            "restored data now opens with the current protection of your data.")
                           : QString()));
}

PasswordActions BackupActions::passwords()
{
    PasswordActions::Hooks hooks;
    hooks.backUp = [this] {
        return folder().makeNow(m_session.db(), m_session.databaseKey(), Clock::instance().now());
    };
    hooks.databaseLost = m_hooks.databaseLost;
    return PasswordActions(m_session, m_window, std::move(hooks));
}

bool BackupActions::keyOfCopy(const QString& backupFile, std::optional<DatabaseKey>& copyKey)
{
    const DatabaseKey current = m_session.databaseKey();
    PasswordHeader header;
    const PasswordHeader::Kind kind = PasswordHeader::read(backupFile, &header);
    if (kind == PasswordHeader::Kind::Shared) {
        if (current.isPassword())
            copyKey = m_session.sharedKey();
        return true;
    }
    if (kind != PasswordHeader::Kind::Password || current.fits(header))
        return true;
    PasswordPrompt prompt(QStringLiteral("The backup \"%1\" was made under another password. Type the password it "
                                         "was made under to restore it.")
                              .arg(QFileInfo(backupFile).fileName()),
                          false, m_window);
    for (;;) {
        if (prompt.exec() != QDialog::Accepted)
            return false;
        QString password = prompt.takePassword();
        std::optional<DatabaseKey> key;
        bool opens = false;
        {
            const BusyCursor busy;
            key = DatabaseKey::fromPassword(password, header);
            try {
                Database::open(backupFile, *key, Database::Mode::ReadOnly);
                opens = true;
            } catch (const DbError& e) {
                if (e.kind() != DbError::Kind::NotADatabase)
                    opens = true; // the restore's own check reports it
            }
        }
        SecretBytes::wipe(password.data(), std::size_t(password.size()) * sizeof(QChar));
        if (opens) {
            copyKey = key;
            return true;
        }
        prompt.setError(QStringLiteral("This password does not open the backup. Check Caps Lock and type it "
                                       "again."));
    }
}

} // namespace velarin
