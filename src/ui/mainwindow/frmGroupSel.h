#pragma once

#include "ui/widgets/PictureDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velarin {

class Database;

// Chooses a group, for moving an applicant or deleting a group. Shows
// `GroupSelPrompt` above the group list and `GroupSelCaption` on its confirm
// button; the answer is SelectedGroupTitle() / SelectedGroupID() once the
// dialog has closed. Its group list is filled on construction (which throws
// DbError when the groups cannot be read).
class frmGroupSel : public PictureDialog
{
    Q_OBJECT

public:
    frmGroupSel(Database& db, const QPixmap& background, int groupPosition, const QString& GroupSelPrompt,
                const QString& GroupSelCaption, QWidget* parent = nullptr);

    // The chosen entry's text and group identifier (0 for the placeholder);
    // empty and -1 when the dialog was cancelled or has not been answered.
    QString SelectedGroupTitle() const { return m_selectedGroupTitle; }
    qint32 SelectedGroupID() const { return m_selectedGroupID; }

    void reject() override;

private:
    void Command1_Click(); // confirm

    QLabel* lblGroupSel1;
    QComboBox* comboGroups;
    QPushButton* Command1;
    QPushButton* Command2;
    QString m_selectedGroupTitle;
    qint32 m_selectedGroupID = -1;
};

} // namespace velarin
