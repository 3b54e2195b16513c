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
// DbError when the groups cannot be read) and preselects group `groupId`,
// the group chosen in the main window (0: the placeholder). A group deleted
// meanwhile preselects the placeholder, and groupGone() says so.
class frmGroupSel : public PictureDialog
{
    Q_OBJECT

public:
    frmGroupSel(Database& db, const QPixmap& background, qint32 groupId, const QString& GroupSelPrompt,
                const QString& GroupSelCaption, QWidget* parent = nullptr);

    bool groupGone() const { return m_groupGone; }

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
    bool m_groupGone = false;
};

} // namespace velarin
