#include "ui/editor/DateBox.h"
#include "ui/editor/EditorControls.h"
#include "ui/editor/EditorPages.h"
#include "ui/widgets/NamedControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace velarin::EditorPages {

using namespace NamedControls;

QWidget* buildPilotCert(EditorControls& c)
{
    auto* page = new QWidget;

    QGroupBox* question = c.Frame5[3] = frame(page, QStringLiteral("Frame5(3)"), 150, 240, 6630, 945);
    label(question, QStringLiteral("Do you now hold, or have you ever held an FAA Pilot Certificate?"), 120, 105, 4800,
          ChoiceHeight);
    auto* pc = new QButtonGroup(page);
    c.optPc[0] = option(question, pc, 0, arrayName("optPc", 0), QStringLiteral("Yes"), 5040, 105, 690);
    c.optPc[1] = option(question, pc, 1, arrayName("optPc", 1), QStringLiteral("No"), 5790, 105, 690);
    c.optPc[1]->setChecked(true);
    label(question, QStringLiteral("Note: a Student Pilot Certificate IS a pilot certiciate"), 120, 510, 6360,
          ChoiceHeight, TextStyle::DarkBlue);

    QGroupBox* details = c.Frame5[4] = frame(page, QStringLiteral("Frame5(4)"), 150, 1290, 6615, 2535);
    label(details, QStringLiteral("Grade of Pilot Certificate"), 120, 150, 2400);
    label(details, QStringLiteral("Certificate Number"), 2640, 150, 2160);
    label(details, QStringLiteral("Date Issued"), 4920, 150, 1500);
    c.cmbGradePC = comboBox(details, QStringLiteral("cmbGradePC"), 120, 360, 2400);
    c.txtD[9] = textBox(details, arrayName("txtD", 9), 20, 2640, 375, 2160);
    c.gtPCdate = make<DateBox>(details, QStringLiteral("gtPCdate"), 4920, 375, 1300, TextHeight);
    label(details,
          QStringLiteral("Do NOT enter Flight Instructor information certificate information in the above fields.  "
                         "Enter the number of your pilot certificate only, without adding CFI after it, and select "
                         "your Grade of Certificate as Commercial or Airline Transport (as appropriate)."),
          120, 960, 6360, 1200, TextStyle::DarkBlue, true);

    return page;
}

} // namespace velarin::EditorPages
