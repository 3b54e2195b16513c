#include "ui/mainwindow/frmGroupSel.h"

#include "ui/mainwindow/Kestrane8710Bas.h"
#include "util/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace velarin {

frmGroupSel::frmGroupSel(Database& db, const QPixmap& background, int groupPosition, const QString& GroupSelPrompt,
                         const QString& GroupSelCaption, QWidget* parent)
    : PictureDialog(parent, background, 5775, 2925)
{
    setObjectName(QStringLiteral("frmGroupSel"));
    lblGroupSel1 = addHelpBox(300, 240, 5175, 1305, GroupSelPrompt);
    lblGroupSel1->setObjectName(QStringLiteral("lblGroupSel(1)"));

    comboGroups = new QComboBox(this);
    comboGroups->setObjectName(QStringLiteral("comboGroups"));
    comboGroups->setGeometry(twipsRect(1200, 1800, 3735, 315));

    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(1890, 2370, 1695, 375));
    Command2->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &frmGroupSel::reject);

    Command1 = new QPushButton(GroupSelCaption, this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(3660, 2370, 1695, 375));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmGroupSel::Command1_Click);

    Kestrane8710Bas::FillGroupList(comboGroups, db, false);
    if (groupPosition >= 0 && groupPosition < comboGroups->count())
        comboGroups->setCurrentIndex(groupPosition);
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
