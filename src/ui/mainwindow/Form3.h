#pragma once

#include "ui/widgets/PictureDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velarin {

class Database;

// The add-applicant dialog. Its group list is filled on construction (which
// throws DbError when the groups cannot be read) and preselects group
// `groupId`, the group chosen in the main window's group list (0: the
// placeholder). A group deleted meanwhile preselects the placeholder, and
// groupGone() says so.
class Form3 : public PictureDialog
{
    Q_OBJECT

public:
    Form3(Database& db, const QPixmap& background, qint32 groupId, QWidget* parent = nullptr);

    bool groupGone() const { return m_groupGone; }

private:
    void Command2_Click(); // "Create &Pilot"

    Database& m_db;
    QComboBox* comboGroups;
    QLineEdit* Text1; // first name
    QLineEdit* Text2; // middle name
    QLineEdit* Text3; // last name
    QPushButton* Command1;
    QPushButton* Command2;
    bool m_groupGone = false;
};

} // namespace velarin
