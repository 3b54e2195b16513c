#pragma once

#include "ui/widgets/PictureDialog.h"

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velarin {

// "Unit Conversions": feet and inches or centimetres to inches, kilograms to
// pounds, with buttons that put a result into the editor. Loaded afresh at
// each opening; it keeps nothing and touches no data. Its face is the shared
// dialog background picture when one is given.
class frmConverter : public PictureDialog
{
    Q_OBJECT

public:
    // `insertHeight` / `insertWeight` put a result into the editor's height
    // or weight box as if the user had typed it.
    using Insert = std::function<void(const QString&)>;
    frmConverter(Insert insertHeight, Insert insertWeight, const QPixmap& background = {}, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    std::array<QLabel*, 5> Label2{};
    std::array<QRadioButton*, 2> optHeight{};
    QComboBox* cmbFeet = nullptr;
    QComboBox* cmbInches = nullptr;
    QLineEdit* txtCM = nullptr;
    std::array<QLabel*, 2> Label4{};
    QLabel* txtInches = nullptr;
    std::array<QLabel*, 2> Label5{};
    QPushButton* Command1 = nullptr;
    QLineEdit* txtKG = nullptr;
    QLabel* txtLB = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

private:
    void fromFeetAndInches();
    void fromCentimetres();
    void fromKilograms();

    Insert m_insertHeight;
    Insert m_insertWeight;
};

} // namespace velarin
