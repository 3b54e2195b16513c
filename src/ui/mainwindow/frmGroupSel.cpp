#include "ui/mainwindow/frmGroupSel.h"

#include "ui/mainwindow/Kestrane8710Bas.h"
#include "ui/widgets/BoundedComboBox.h"
#include "ui/widgets/NamedControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace velarin {

using NamedControls::make;

frmGroupSel::frmGroupSel(Database& db, const QPixmap& background, qint32 groupId, const QString& GroupSelPrompt,
                         const QString& GroupSelCaption, QWidget* parent)
    : PictureDialog(parent, background, 5775, 2925)
{
    setObjectName(QStringLiteral("frmGroupSel"));
    lblGroupSel1 = addHelpBox(300, 240, 5175, 1305, GroupSelPrompt);
    lblGroupSel1->setObjectName(QStringLiteral("lblGroupSel(1)"));

    comboGroups = make<BoundedComboBox>(this, QStringLiteral("comboGroups"), 1200, 1800, 3735, 315);

    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), 1890, 2370, 1695, 375, QStringLiteral("Cancel"));
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &frmGroupSel::reject);

    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), 3660, 2370, 1695, 375, GroupSelCaption);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmGroupSel::Command1_Click);

    Kestrane8710Bas::FillGroupList(comboGroups, db, false);
    // By the group's identifier, never by its place in the list: another
    // desk's new group moves the others down, and the confirm button is the
    // default one.
    m_groupGone = !Kestrane8710Bas::ChooseGroup(comboGroups, groupId);
    comboGroups->setFocus();
}

void frmGroupSel::Command1_Click()
{
    m_selectedGroupTitle = comboGroups->currentText();
    m_selectedGroupID = Kestrane8710Bas::GroupIdAt(comboGroups, comboGroups->currentIndex());
    accept();
}

void frmGroupSel::reject()
{
    m_selectedGroupTitle.clear();
    m_selectedGroupID = -1;
    QDialog::reject();
}

} // namespace velarin
