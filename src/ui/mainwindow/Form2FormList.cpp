// Form2: the form-list screen and the four ways into the editor.
#include "ui/mainwindow/Form2.h"

#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "ui/ApplicantBanner.h"
#include "ui/DatabaseAction.h"
#include "ui/Session.h"
#include "ui/editor/Editor.h"
#include "ui/mainwindow/Kestrane8710Bas.h"
#include "ui/mainwindow/MemberListModel.h"
#include "ui/platform/MessageBox.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/widgets/PlainTextTip.h"
#include "util/TextUtil.h"

#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

namespace velarin {

bool Form2::loadFormSelectScr()
{
    BusyCursor busy;
    const int row = selectedMemberRow();
    if (row < 0) {
        MessageBox::show(this, MessageBox::Icon::Information,
                         QStringLiteral("Please select an applicant / pilot before proceeding"),
                         QStringLiteral("Please select an applicant / pilot"));
        return false;
    }
    if (!m_session.hasDatabase())
        return false;
    const QString entry = m_members->entryText(row);
    const qint32 userId = m_members->userId(row);

    // Both statements run before anything on screen changes, so a database
    // failure leaves the screen and the current applicant as they were.
    QStringList titles;
    std::optional<ApplicantNames> names;
    if (!RunDatabaseAction(this, [&] {
            titles = StoredApplications::formTitles(m_session.db(), userId);
            names = Roster::applicant(m_session.db(), userId);
        }))
        return false;
    if (!names) {
        // Deleted (at another desk) since the applicant list was read.
        MessageBox::show(this, MessageBox::Icon::Exclamation, Kestrane8710Bas::ApplicantGoneMessage(entry));
        applicantScreenEntry();
        RunDatabaseAction(this, [this] { showMembers(); });
        return false;
    }

    if (SSTab1)
        SSTab1->hide();
    Label10[0]->hide();
    Label1->show();
    showPilotButton();
    Command10->setEnabled(false);
    Command2->setEnabled(false);

    setWindowTitle(MessageBox::defaultCaption() + QStringLiteral(" - ") + TrimBlanks(entry));
    m_session.CurrentUserID = userId;

    listForms->clear();
    for (const QString& stored : titles) {
        const QString title = TrimBlanks(stored);
        if (title.isEmpty())
            continue;
        listForms->addItem(title);
        Command10->setEnabled(true);
        Command2->setEnabled(true);
    }

    m_session.ApplicantFirstName = TrimBlanks(names->firstName);
    m_session.ApplicantMiddleName = TrimBlanks(names->middleName);
    m_session.ApplicantLastName = TrimBlanks(names->lastName);
    // A name too long for the band ends in "…"; the whole one is its tip.
    const QString banner =
        ApplicantBanner(m_session.ApplicantLastName, m_session.ApplicantFirstName, m_session.ApplicantMiddleName);
    const QString shown =
        Label5->fontMetrics().elidedText(banner, Qt::ElideRight, Label5->parentWidget()->width() - Label5->x());
    Label5->setText(shown);
    Label5->setToolTip(shown == banner ? QString() : PlainTextTip(banner));
    Label5->adjustSize();

    Picture1->hide();
    Picture2->show();
    return true;
}

void Form2::Command8_Click()
{
    SSTab1->setTitleOrigin(QStringLiteral("0"));
    editorEntry();
    SSTab1->ResetAllFields();
    SSTab1->setApplicantNames(m_session.ApplicantLastName, m_session.ApplicantFirstName, m_session.ApplicantMiddleName);
    SSTab1->CheckEnableds();
    SSTab1->armSsnCopy();
    m_session.unsavedChanges = false;
}

void Form2::Command10_Click()
{
    m_session.OpenMode = QStringLiteral("EDIT");
    SSTab1->setTitleOrigin(QStringLiteral("1"));
    openSelectedTitle();
}

void Form2::Command2_Click()
{
    m_session.OpenMode = QStringLiteral("NEW");
    SSTab1->setTitleOrigin(QStringLiteral("1"));
    openSelectedTitle();
}

void Form2::storedFormGone(const QString& title)
{
    // Deleted (at another desk) since the form list was read; with the
    // applicant, when that is gone too: reading the form list again says so.
    bool applicantStored = true;
    if (!RunDatabaseAction(
            this, [&] { applicantStored = Roster::applicant(m_session.db(), m_session.CurrentUserID).has_value(); }))
        return;
    const int row = selectedMemberRow();
    const QString entry = row >= 0 ? m_members->entryText(row) : TrimBlanks(m_session.ApplicantLastName);
    if (applicantStored)
        MessageBox::show(this, MessageBox::Icon::Exclamation, Kestrane8710Bas::FormGoneMessage(entry, title));
    if (!loadFormSelectScr())
        applicantScreenEntry();
}

void Form2::openSelectedTitle()
{
    // A double-click on its own opens a copy.
    if (m_session.OpenMode.isEmpty())
        m_session.OpenMode = QStringLiteral("NEW");
    const QList<QListWidgetItem*> selected = listForms->selectedItems();
    if (selected.isEmpty())
        return;
    const QString title = selected.first()->text();

    editorEntry();
    SSTab1->ResetAllFields();
    SSTab1->setApplicantNames(m_session.ApplicantLastName, m_session.ApplicantFirstName, m_session.ApplicantMiddleName);
    const auto backToFormList = [this] {
        // Nothing was opened: back to the form list with an empty editor.
        m_session.OpenMode.clear();
        SSTab1->ResetAllFields();
        SSTab1->hide();
        Command14[1]->hide();
        Picture2->show();
        m_session.unsavedChanges = false;
    };
    bool found = false;
    if (!RunDatabaseAction(this,
                           [&] {
                               BusyCursor busy;
                               found = SSTab1->Load8710(m_session.CurrentUserID, title);
                           },
                           {.undo = backToFormList}))
        return;
    if (!found) {
        backToFormList();
        storedFormGone(title);
        return;
    }
    if (m_session.OpenMode == QLatin1String("EDIT"))
        SSTab1->setTitle(title);
    else
        SSTab1->setTitle(QString());
    m_session.OpenMode.clear();
    SSTab1->CheckEnableds();
    // The copy of the social security number stays as loading left it:
    // disarmed when the application has a certificate number of its own, so
    // that retyping the number cannot overwrite it.
    m_session.unsavedChanges = false;
}

} // namespace velarin
