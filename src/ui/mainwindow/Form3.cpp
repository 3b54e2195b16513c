#include "ui/mainwindow/Form3.h"

#include "store/catalogue/Roster.h"
#include "ui/DatabaseAction.h"
#include "ui/mainwindow/Kestrane8710Bas.h"
#include "ui/platform/MessageBox.h"
#include "ui/widgets/BoundedComboBox.h"
#include "ui/widgets/NamedControls.h"
#include "util/TextUtil.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velarin {

using NamedControls::make;

Form3::Form3(Database& db, const QPixmap& background, qint32 groupId, QWidget* parent)
    : PictureDialog(parent, background, 6285, 3570), m_db(db)
{
    setObjectName(QStringLiteral("Form3"));
    addHelpBox(150, 120, 5955, 735,
               QStringLiteral("Please enter the following information for the Pilot/Applicant you wish to add to the "
                              "database."));

    const auto row = [this](const QString& caption, QWidget* field, int top) {
        QLabel* label = addLabel(caption, 300, top + 30, 1560, 240);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
    };

    comboGroups = make<BoundedComboBox>(this, QStringLiteral("comboGroups"), 1950, 1200, 3735, 315);
    row(QStringLiteral("Group"), comboGroups, 1200);

    const auto lineEdit = [this, &row](const char* name, const QString& caption, int top) {
        auto* edit = make<QLineEdit>(this, QString::fromLatin1(name), 1950, top, 3735, 285);
        // No longer than the form's name boxes, so a name is never cut on its
        // way into an application.
        edit->setMaxLength(NamedControls::NameLength);
        row(caption, edit, top);
        return edit;
    };
    Text1 = lineEdit("Text1", QStringLiteral("First Name"), 1560);
    Text2 = lineEdit("Text2", QStringLiteral("Middle Name"), 1920);
    Text3 = lineEdit("Text3", QStringLiteral("Last Name"), 2280);

    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), 2700, 2880, 1575, 375, QStringLiteral("&Cancel"));
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    Command2 =
        make<QPushButton>(this, QStringLiteral("Command2"), 4320, 2880, 1575, 375, QStringLiteral("Create &Pilot"));
    Command2->setDefault(true);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);

    Kestrane8710Bas::FillGroupList(comboGroups, m_db, false);
    // By the group's identifier: a group added at another desk since the
    // main window listed its groups moves the others down the list.
    m_groupGone = !Kestrane8710Bas::ChooseGroup(comboGroups, groupId);
}

void Form3::Command2_Click()
{
    if (comboGroups->currentIndex() <= 0) {
        MessageBox::show(this, MessageBox::Icon::Exclamation,
                         QStringLiteral("Please select a group for this pilot/applicant."));
        return;
    }
    if (TrimBlanks(Text1->text()).isEmpty() || TrimBlanks(Text3->text()).isEmpty()) {
        MessageBox::show(this, MessageBox::Icon::Exclamation,
                         QStringLiteral("Please enter a first and last name for this pilot/applicant."));
        return;
    }
    if (RunDatabaseAction(this, [this] {
            Roster::addApplicant(m_db, Text1->text(), Text2->text(), Text3->text(),
                                 Kestrane8710Bas::GroupIdAt(comboGroups, comboGroups->currentIndex()));
        }))
        accept();
}

} // namespace velarin
