// Form2: the applicant screen's applicants and groups.
#include "ui/mainwindow/Form2.h"

#include "store/catalogue/Roster.h"
#include "store/engine/DbError.h"
#include "ui/DatabaseAction.h"
#include "ui/Session.h"
#include "ui/mainwindow/Form1.h"
#include "ui/mainwindow/Form3.h"
#include "ui/mainwindow/Kestrane8710Bas.h"
#include "ui/mainwindow/MemberListModel.h"
#include "ui/mainwindow/frmGroupSel.h"
#include "ui/platform/MessageBox.h"
#include "ui/widgets/BusyCursor.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>

namespace velarin {

using namespace Kestrane8710Bas;

int Form2::selectedMemberRow() const
{
    const QModelIndexList selected = listMembers->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// Refills the applicant list for the chosen group entry; no entry is selected
// afterwards. The rows are read before the list changes, so a database
// failure leaves the list as it was.
void Form2::showMembers()
{
    BusyCursor busy;
    if (comboGroups->currentText() == AllGroupsEntry) {
        showAllMembers();
        return;
    }
    m_members->setRows(Roster::membersOfGroup(m_session.db(), GroupIdAt(comboGroups, comboGroups->currentIndex())));
}

// Lists the applicants of every group (called by showMembers only).
void Form2::showAllMembers() { m_members->setRows(Roster::allMembers(m_session.db())); }

// Group list with "(all groups)" chosen, and everyone listed.
void Form2::refillGroups()
{
    BusyCursor busy;
    FillGroupList(comboGroups, m_session.db(), true);
    showMembers();
}

qint32 Form2::chosenGroupId() const { return GroupIdAt(comboGroups, comboGroups->currentIndex()); }

void Form2::tellGroupGone()
{
    MessageBox::show(this, MessageBox::Icon::Exclamation, GroupGoneMessage(comboGroups->currentText()));
}

void Form2::comboGroups_Click()
{
    if (!m_session.hasDatabase())
        return;
    RunDatabaseAction(this, [this] { showMembers(); });
}

void Form2::Command6_Click()
{
    if (!m_session.hasDatabase())
        return;
    {
        Form1 dialog(m_session.db(), imgBack->pixmap(), this);
        dialog.exec();
    }
    RunDatabaseAction(this, [this] { refillGroups(); });
}

void Form2::Command5_Click()
{
    if (!m_session.hasDatabase())
        return;
    if (!ListsGroups(comboGroups)) {
        MessageBox::show(this, MessageBox::Icon::Information,
                         QStringLiteral("You must first create a group by clicking on 'Add a Group' befoer you can "
                                        "add pilot/applicant users."));
        return;
    }
    RunDatabaseAction(this, [this] {
        bool groupGone = false;
        {
            Form3 dialog(m_session.db(), imgBack->pixmap(), chosenGroupId(), this);
            groupGone = dialog.groupGone();
            if (groupGone)
                tellGroupGone();
            dialog.exec();
        }
        // The list of groups still shows the deleted one: read it again.
        if (groupGone)
            refillGroups();
        else
            showMembers();
    });
}

void Form2::Command11_Click()
{
    const int row = selectedMemberRow();
    if (row < 0 || !m_session.hasDatabase())
        return;
    if (!ListsGroups(comboGroups)) {
        MessageBox::show(this, MessageBox::Icon::Information,
                         QStringLiteral("Please first add a group by clicking on 'Add a Group'"));
        return;
    }
    const qint32 userId = m_members->userId(row);
    const QString GroupSelPrompt = QStringLiteral("Select the group that you want to move pilot/applicant ") +
                                   m_members->entryText(row).toUpper() + QStringLiteral(" to.");
    RunDatabaseAction(this, [&] {
        qint32 SelectedGroupID = -1;
        bool groupGone = false;
        {
            frmGroupSel dialog(m_session.db(), imgBack->pixmap(), chosenGroupId(), GroupSelPrompt,
                               QStringLiteral("&Move Pilot"), this);
            groupGone = dialog.groupGone();
            if (groupGone)
                tellGroupGone();
            dialog.exec();
            SelectedGroupID = dialog.SelectedGroupID();
        }
        if (SelectedGroupID > 0)
            Roster::moveApplicant(m_session.db(), userId, SelectedGroupID);
        // The list of groups still shows the deleted one: read it again.
        if (groupGone)
            refillGroups();
        else if (SelectedGroupID > 0)
            showMembers();
    });
}

void Form2::Command12_Click()
{
    const int row = selectedMemberRow();
    if (row < 0 || !m_session.hasDatabase())
        return;
    const QString entry = m_members->entryText(row).toUpper();
    const qint32 userId = m_members->userId(row);
    const MessageBox::Button answer = MessageBox::question(
        this, MessageBox::Icon::Exclamation,
        QStringLiteral("WARNING - WARNING - WARNING") + QStringLiteral("\n\n") +
            QStringLiteral("If you click on 'Ok', the pilot/applicant  ") + entry + QStringLiteral(" will be ") +
            QStringLiteral("permanently removed from the database along with any 8710-1 forms on record for him/her.") +
            QStringLiteral("\n\n") + QStringLiteral("If you are absolutely sure that this is what ") +
            QStringLiteral("you want to do, click OK.  Otherwise, click CANCEL."),
        MessageBox::Ok | MessageBox::Cancel, MessageBox::Cancel);
    if (answer != MessageBox::Ok)
        return;
    // The applications first, then the applicant, as one transaction.
    if (!RunDatabaseAction(this, [&] { Roster::deleteApplicant(m_session.db(), userId); }))
        return;
    try {
        showMembers();
    } catch (const DbError&) {
        // The applicant is gone; the list could not be read again, so the
        // entry comes off by hand and the list is still right.
        m_members->removeEntry(row);
    }
    MessageBox::show(this, MessageBox::Icon::Information,
                     QStringLiteral("Pilot/Applicant ") + entry +
                         QStringLiteral(" has been successfully deleted from the database."));
}

void Form2::Command13_Click()
{
    if (!m_session.hasDatabase())
        return;
    const QString GroupSelPrompt = QStringLiteral(
        "Select the group you wish to delete.  Please note:  you will not be permitted to delete a group until all of "
        "that group's pilot/applicant members are either deleted or moved into other groups (that is, the group is "
        "empty).");
    RunDatabaseAction(this, [&] {
        QString SelectedGroupTitle;
        qint32 SelectedGroupID = -1;
        bool groupGone = false;
        {
            frmGroupSel dialog(m_session.db(), imgBack->pixmap(), chosenGroupId(), GroupSelPrompt,
                               QStringLiteral("&Delete Group"), this);
            groupGone = dialog.groupGone();
            if (groupGone)
                tellGroupGone();
            dialog.exec();
            SelectedGroupTitle = dialog.SelectedGroupTitle();
            SelectedGroupID = dialog.SelectedGroupID();
        }
        if (SelectedGroupID <= 0) {
            // The list of groups still shows the deleted one: read it again.
            if (groupGone)
                refillGroups();
            return;
        }
        // The check for applicants and the deletion are one transaction.
        if (Roster::deleteGroupIfEmpty(m_session.db(), SelectedGroupID)) {
            MessageBox::show(this, MessageBox::Icon::Information,
                             QStringLiteral("Group ") + SelectedGroupTitle +
                                 QStringLiteral(" successfully deleted from the database."));
        } else {
            MessageBox::show(
                this, MessageBox::Icon::Exclamation,
                QStringLiteral("The group you selected (") + SelectedGroupTitle + QStringLiteral(") currently ") +
                    QStringLiteral("has pilot/applicants associated with it and therefore cannot be deleted at this "
                                   "time. ") +
                    QStringLiteral("Either delete this group's users or move them into different groups, and then try "
                                   "again to delete this group."));
        }
        refillGroups();
    });
}

} // namespace velarin
