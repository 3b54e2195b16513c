#pragma once

#include "ui/widgets/PictureDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velarin {

class Database;

// Chooses a group, for moving an applicant or deleting a group. Shows
// Kestrane8710Bas::GroupSelPrompt and GroupSelCaption and leaves its answer in
// SelectedGroupTitle / SelectedGroupID. Its group list is filled on
// construction (which throws DbError when the groups cannot be read).
class frmGroupSel : public PictureDialog
{
    Q_OBJECT

public:
    frmGroupSel(Database& db, const QPixmap& background, int groupPosition, QWidget* parent = nullptr);

    void reject() override;

private:
    void Command1_Click(); // confirm

    QLabel* lblGroupSel1;
    QComboBox* comboGroups;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace velarin
