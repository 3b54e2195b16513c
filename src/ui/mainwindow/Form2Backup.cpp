// Form2: backups and restoring one.
#include "ui/mainwindow/Form2.h"

#include "ui/DatabaseAction.h"
#include "ui/Session.h"
#include "ui/mainwindow/BackupActions.h"

#include <QPushButton>

namespace velarin {

BackupActions& Form2::backupActions()
{
    if (!m_backup) {
        BackupActions::Hooks hooks;
        hooks.mayDiscardEdits = [this] { return mayDiscardUnsaved(QStringLiteral("restoring a backup")); };
        hooks.databaseReplaced = [this] { databaseReplaced(); };
        hooks.databaseLost = [this] { databaseLost(); };
        m_backup = std::make_unique<BackupActions>(m_session, this, std::move(hooks));
    }
    return *m_backup;
}

void Form2::databaseReplaced()
{
    // What the editor held belonged to the replaced data; the user let go of
    // it before the restore.
    m_session.unsavedChanges = false;
    m_session.CurrentUserID = 0;
    m_session.ApplicantLastName.clear();
    m_session.ApplicantFirstName.clear();
    m_session.ApplicantMiddleName.clear();
    m_session.OpenMode.clear();
    for (QPushButton* side : Command14)
        side->hide();
    applicantScreenEntry();
    RunDatabaseAction(this, [this] { refillGroups(); });
}

void Form2::databaseLost()
{
    m_session.unsavedChanges = false;
    close();
}

} // namespace velarin
