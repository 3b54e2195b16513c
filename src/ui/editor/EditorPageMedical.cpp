#include "ui/editor/DateBox.h"
#include "ui/editor/EditorControls.h"
#include "ui/editor/EditorPages.h"
#include "ui/widgets/NamedControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace velarin::EditorPages {

using namespace NamedControls;

QWidget* buildMedical(EditorControls& c)
{
    auto* page = new QWidget;

    QGroupBox* drugs = c.Frame5[2] = frame(page, QStringLiteral("Frame5(2)"), 150, 90, 6645, 1185);
    label(drugs,
          QStringLiteral("Have you been convicted for violation of Federal or State statutes relating to narcotic "
                         "drugs, marijuana, or depressant or stimulant drugs or substances?"),
          120, 90, 6390, 630, TextStyle::Plain, true);
    auto* drugsGroup = new QButtonGroup(page);
    c.optDrugs[0] = option(drugs, drugsGroup, 0, arrayName("optDrugs", 0), QStringLiteral("Yes"), 120, 780, 690);
    c.optDrugs[1] = option(drugs, drugsGroup, 1, arrayName("optDrugs", 1), QStringLiteral("No"), 870, 780, 690);
    c.optDrugs[1]->setChecked(true);
    c.lblFinalConviction = label(drugs, QStringLiteral("Date of Final Conviction"), 2700, 780, 1800, ChoiceHeight);
    c.lblFinalConviction->setObjectName(QStringLiteral("Label4(122)"));
    c.gtDateFinalConviction =
        make<DateBox>(drugs, QStringLiteral("gtDateFinalConviction"), 4560, 772, 1300, TextHeight);

    QGroupBox* hold = c.Frame5[6] = frame(page, QStringLiteral("Frame5(6)"), 150, 1305, 6645, 840);
    label(hold, QStringLiteral("Do you hold a Medical Certificate?"), 120, 90, 2700, ChoiceHeight);
    auto* mc = new QButtonGroup(page);
    c.optMC[0] = option(hold, mc, 0, arrayName("optMC", 0), QStringLiteral("Yes"), 2880, 90, 690);
    c.optMC[1] = option(hold, mc, 1, arrayName("optMC", 1), QStringLiteral("No"), 3630, 90, 690);
    c.optMC[1]->setChecked(true);
    label(hold, QStringLiteral("Do you hold a current, valid FAA Medical Certificate?"), 120, 450, 6390, ChoiceHeight,
          TextStyle::DarkBlue);

    QGroupBox* details = c.Frame5[9] = frame(page, QStringLiteral("Frame5(9)"), 150, 2160, 6645, 1935);
    label(details, QStringLiteral("Class of Certificate"), 120, 150, 1800);
    label(details, QStringLiteral("Date Issued"), 2040, 150, 1500);
    label(details, QStringLiteral("Name of Examiner"), 3660, 150, 2865);
    c.cmbMC = comboBox(details, QStringLiteral("cmbMC"), 120, 360, 1800);
    c.gtMCdate = make<DateBox>(details, QStringLiteral("gtMCdate"), 2040, 375, 1300, TextHeight);
    c.txtD[10] = textBox(details, arrayName("txtD", 10), 40, 3660, 375, 2865);
    label(details, QStringLiteral("Enter the name of your examiner as it is written on the medical certificate."), 120,
          900, 6390, 420, TextStyle::DarkBlue, true);

    return page;
}

} // namespace velarin::EditorPages
