#include "ui/editor/DateBox.h"
#include "ui/editor/EditorControls.h"
#include "ui/editor/EditorPages.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/WrapButton.h"
#include "util/UnitConversion.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace velarin::EditorPages {

using namespace NamedControls;

QWidget* buildPersonal(EditorControls& c)
{
    auto* page = new QWidget;

    // Identity
    QGroupBox* id = c.Frame5[0] = frame(page, QStringLiteral("Frame5(0)"), 330, 90, 6345, 2955);
    label(id, QStringLiteral("Last Name"), 120, 90, 1965);
    label(id, QStringLiteral("First Name"), 2175, 90, 1965);
    label(id, QStringLiteral("Middle Name"), 4230, 90, 1995);
    c.txtD[0] = textBox(id, arrayName("txtD", 0), NameLength, 120, 300, 1965);
    c.txtD[1] = textBox(id, arrayName("txtD", 1), NameLength, 2175, 300, 1965);
    c.txtD[2] = textBox(id, arrayName("txtD", 2), NameLength, 4230, 300, 1995);

    label(id, QStringLiteral("SSN"), 120, 720, 375);
    label(id, QStringLiteral("(US Only)"), 510, 720, 1110, LineHeight, TextStyle::Italic);
    label(id, QStringLiteral("Date of Birth"), 1740, 720, 1300);
    label(id, QStringLiteral("Place of Birth"), 3160, 720, 3065);
    c.txtD[5] = textBox(id, arrayName("txtD", 5), 15, 120, 930, 1500);
    c.gtDOB = make<DateBox>(id, QStringLiteral("gtDOB"), 1740, 930, 1300, TextHeight);
    c.txtD[6] = textBox(id, arrayName("txtD", 6), 30, 3160, 930, 3065);

    auto* sex = new QButtonGroup(page);
    label(id, QStringLiteral("Sex"), 120, 1350, 390, ChoiceHeight);
    c.optSex[0] = option(id, sex, 0, arrayName("optSex", 0), QStringLiteral("Male"), 510, 1350, 780);
    c.optSex[1] = option(id, sex, 1, arrayName("optSex", 1), QStringLiteral("Female"), 1290, 1350, 900);

    auto* nationality = new QButtonGroup(page);
    label(id, QStringLiteral("Nationality"), 2280, 1350, 900, ChoiceHeight);
    c.optNationality[0] =
        option(id, nationality, 0, arrayName("optNationality", 0), QStringLiteral("USA"), 3180, 1350, 720);
    c.optNationality[1] =
        option(id, nationality, 1, arrayName("optNationality", 1), QStringLiteral("Other (specify)"), 3900, 1350, 1425);
    c.optNationality[0]->setChecked(true);
    c.txtNationality = textBox(id, QStringLiteral("txtNationality"), 30, 5340, 1342, 885);

    label(id, QStringLiteral("Address"), 120, 1755, 3600);
    label(id, QStringLiteral("City, State, Zip"), 3840, 1755, 2385);
    c.txtD[3] = textBox(id, arrayName("txtD", 3), 80, 120, 1965, 3600);
    c.txtD[4] = textBox(id, arrayName("txtD", 4), 80, 3840, 1965, 2385);

    auto* english = new QButtonGroup(page);
    label(id, QStringLiteral("Do you read, speak and understand English?"), 120, 2400, 3480, ChoiceHeight);
    c.optEnglish[0] = option(id, english, 0, arrayName("optEnglish", 0), QStringLiteral("Yes"), 3720, 2400, 720);
    c.optEnglish[1] = option(id, english, 1, arrayName("optEnglish", 1), QStringLiteral("No"), 4500, 2400, 720);
    c.optEnglish[0]->setChecked(true);

    // Height and weight
    QGroupBox* body = c.Frame5[1] = frame(page, QStringLiteral("Frame5(1)"), 330, 3060, 3645, 1005);
    label(body, QStringLiteral("Height"), 120, 150, 630, TextHeight);
    c.txtD[7] = textBox(body, arrayName("txtD", 7), UnitConversion::FormBoxLength, 750, 150, 510);
    label(body, QStringLiteral("Inches"), 1320, 150, 630, TextHeight);
    label(body, QStringLiteral("Weight"), 120, 555, 630, TextHeight);
    c.txtD[8] = textBox(body, arrayName("txtD", 8), UnitConversion::FormBoxLength, 750, 555, 510);
    label(body, QStringLiteral("Pounds"), 1320, 555, 630, TextHeight);
    c.Command3 = make<WrapButton>(body, QStringLiteral("Command3"), 2040, 135, 1485, 720,
                                  QStringLiteral("Unit Conversion Helper"));

    // Hair and eyes
    QGroupBox* looks = c.Frame5[5] = frame(page, QStringLiteral("Frame5(5)"), 4080, 3060, 2595, 1035);
    label(looks, QStringLiteral("Hair"), 120, 150, 600, ComboHeight);
    c.cmbHair = comboBox(looks, QStringLiteral("cmbHair"), 720, 150, 1755);
    label(looks, QStringLiteral("Eyes"), 120, 570, 600, ComboHeight);
    c.cmbEyes = comboBox(looks, QStringLiteral("cmbEyes"), 720, 570, 1755);

    return page;
}

} // namespace velarin::EditorPages
