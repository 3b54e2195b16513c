#pragma once

#include "ui/widgets/PictureDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velarin {

class Database;

// The add-applicant dialog. Its group list is filled on construction (which
// throws DbError when the groups cannot be read) and preselects the entry at
// `groupPosition`, the position chosen in the main window's group list.
class Form3 : public PictureDialog
{
    Q_OBJECT

public:
    Form3(Database& db, const QPixmap& background, int groupPosition, QWidget* parent = nullptr);

private:
    void Command2_Click(); // "Create &Pilot"

    Database& m_db;
    QComboBox* comboGroups;
    QLineEdit* Text1; // first name
    QLineEdit* Text2; // middle name
    QLineEdit* Text3; // last name
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace velarin
