#include "ui/mainwindow/BackupActions.h"

#include "store/backup/BackupError.h"
#include "store/backup/BackupFolder.h"
#include "store/backup/Restore.h"
#include "store/backup/RowCounts.h"
#include "ui/DatabaseAction.h"
#include "ui/Notices.h"
#include "ui/Session.h"
#include "ui/platform/FileChooser.h"
#include "ui/platform/MessageBox.h"
#include "ui/widgets/BusyCursor.h"
#include "util/Clock.h"
#include "util/Configuration.h"

#include <QDir>
#include <QFileInfo>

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

void BackupActions::makeDailyBackup()
{
    if (!keepsDataInLocalFile(m_session))
        return;
    const BackupFolder backups = folder();
    try {
        const BackupFolder::Daily daily =
            backups.makeDaily(m_session.db(), m_session.settings.databasePassword, Clock::instance().today(),
                              Configuration::BackupsKept(m_session.ConfigFilePath));
        if (!daily.notRemoved.isEmpty())
            m_dailyFailure = QStringLiteral("Today's backup of your data was made:\n\n%1\n\nbut these older backups "
                                            "could not be removed:\n\n%2")
                                 .arg(daily.path, daily.notRemoved.join(u'\n'));
    } catch (const BackupError& e) {
        m_dailyFailure = QStringLiteral("Today's backup of your data could not be made.\n\n%1\n\nYour data is "
                                        "unchanged, and earlier backups in %2 were not touched. The \"Data Backup\" "
                                        "button can make a backup later.")
                             .arg(e.message(), backups.path());
    }
}

void BackupActions::reportDailyFailure()
{
    if (m_dailyFailure.isEmpty())
        return;
    const QString text = std::exchange(m_dailyFailure, QString());
    MessageBox::show(m_window, MessageBox::Icon::Exclamation, text);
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
        made = folder().makeNow(m_session.db(), m_session.settings.databasePassword, Clock::instance().now());
    } catch (const BackupError& e) {
        MessageBox::show(m_window, MessageBox::Icon::Exclamation,
                         QStringLiteral("The backup could not be made.\n\n%1\n\nYour data is unchanged, and earlier "
                                        "backups were not touched.")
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

    Restore restore(m_session.DatabaseFilePath, m_session.settings.databasePassword);
    RowCounts inBackup;
    RowCounts current;
    bool prepared = false;
    const bool read = RunDatabaseAction(
        m_window,
        [&] {
            try {
                BusyCursor busy;
                inBackup = restore.prepare(chosen);
                current = RowCounts::read(m_session.db());
                prepared = true;
            } catch (const BackupError& e) {
                MessageBox::show(m_window, MessageBox::Icon::Exclamation,
                                 QStringLiteral("The file\n\n%1\n\ncannot be restored. %2\n\nYour data is unchanged.")
                                     .arg(QDir::toNativeSeparators(chosen), e.message()));
            }
        },
        {.lead = QStringLiteral("The current data could not be read, so nothing was restored."),
         .icon = MessageBox::Icon::Exclamation});
    if (!read || !prepared)
        return;
    const MessageBox::Button answer = MessageBox::carefulQuestion(
        m_window, MessageBox::Icon::Exclamation,
        QStringLiteral("Restore the backup\n\n%1\n\nin place of all of your current data?\n\nThe backup holds %2; "
                       "your current data holds %3. Your current data is backed up first, so that this can be "
                       "undone.")
            .arg(QDir::toNativeSeparators(chosen), holdings(inBackup), holdings(current)),
        MessageBox::Yes | MessageBox::No, MessageBox::No);
    if (answer != MessageBox::Yes)
        return;

    QString undo;
    try {
        BusyCursor busy;
        undo = restore.replace(m_session.AppDatabase, backups, Clock::instance().now());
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
    MessageBox::show(m_window, MessageBox::Icon::Information,
                     QStringLiteral("The backup\n\n%1\n\nwas restored. Your data as it was before is kept in the "
                                    "backup\n\n%2")
                         .arg(QDir::toNativeSeparators(chosen), undo));
}

} // namespace velarin
