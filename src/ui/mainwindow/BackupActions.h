#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace velarin {

class BackupFolder;
struct Session;

// The backups as the main window offers them: the day's copy made while the
// window loads, and the "&Data Backup" notice with its "Back Up &Now" and
// "&Restore…" buttons. The work is done by the store (BackupFolder, Backup,
// Restore); this class asks, reports and hands over to the window.
class BackupActions
{
public:
    struct Hooks
    {
        // Asks the unsaved-changes question when there are unsaved edits;
        // true when the restore may go on.
        std::function<bool()> mayDiscardEdits;
        // The database was replaced: the window shows the applicant screen
        // with its lists read again.
        std::function<void()> databaseReplaced;
        // No database is open any more; the window cannot go on.
        std::function<void()> databaseLost;
    };

    BackupActions(Session& session, QWidget* window, Hooks hooks);

    // Makes the day's copy unless it exists. Never shows anything: a failure
    // is kept for reportDailyFailure().
    void makeDailyBackup();
    // Shows the kept failure of the day's copy, once.
    void reportDailyFailure();

    // The "&Data Backup" notice and what its buttons lead to.
    void showNotice();
    void backUpNow();
    void restore();

    // The folder of the backups.
    BackupFolder folder() const;

private:
    Session& m_session;
    QWidget* m_window;
    Hooks m_hooks;
    QString m_dailyFailure;
};

} // namespace velarin
