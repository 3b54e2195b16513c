#pragma once

#include "ui/widgets/PictureDialog.h"

class QLineEdit;
class QPushButton;

namespace velarin {

class Database;

// The add-group dialog: checks the typed name and adds the group.
class Form1 : public PictureDialog
{
    Q_OBJECT

public:
    Form1(Database& db, const QPixmap& background, QWidget* parent = nullptr);

private:
    void Command1_Click(); // "Create Group"

    Database& m_db;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace velarin
