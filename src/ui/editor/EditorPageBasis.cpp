#include "ui/editor/DateBox.h"
#include "ui/editor/EditorControls.h"
#include "ui/editor/EditorPages.h"
#include "ui/widgets/NamedControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace velarin::EditorPages {

using namespace NamedControls;

namespace {

QLineEdit* txtD(EditorControls& c, QWidget* parent, int index, int maxLength, int left, int top, int width)
{
    return c.txtD[size_t(index)] = textBox(parent, arrayName("txtD", index), maxLength, left, top, width);
}

// All five basis frames lie at the same place; the rules show the chosen one.
QGroupBox* basisFrame(EditorControls& c, QWidget* page, int index)
{
    QGroupBox* f = c.framBasis[size_t(index)] = frame(page, arrayName("framBasis", index), 180, 1710, 6615, 2385);
    f->hide();
    return f;
}

} // namespace

QWidget* buildBasis(EditorControls& c)
{
    auto* page = new QWidget;

    QGroupBox* choice = c.Frame5[8] = frame(page, QStringLiteral("Frame5(8)"), 180, 60, 6615, 1650);
    label(choice, QStringLiteral("Certificate or Rating Applied for On Basis of:"), 120, 105, 2040, 450,
          TextStyle::Plain, true);
    auto* basis = new QButtonGroup(page);
    c.optBasis[5] =
        option(choice, basis, 5, arrayName("optBasis", 5), QStringLiteral("(none of the right)"), 120, 690, 2040);
    const char* captions[] = {"Completion of Required Test", "Military Competence (Obtained in...)",
                              "Graduate of Approved Course", "Holder of Foreign License (Issued by...)",
                              "Completion of Air Carrier's Approved Training Program"};
    for (int i = 0; i < 5; ++i)
        c.optBasis[size_t(i)] = option(choice, basis, i, arrayName("optBasis", i), QString::fromLatin1(captions[i]),
                                       2190, 60 + i * 300, 4380);
    c.optBasis[5]->setChecked(true);

    // Completion of required test
    QGroupBox* test = basisFrame(c, page, 0);
    label(test, QStringLiteral("Aircraft to be Used"), 120, 120, 2400, 270);
    label(test, QStringLiteral("(if flight test required)"), 120, 405, 2400, LineHeight, TextStyle::Italic);
    txtD(c, test, 11, 40, 2640, 120, 3855);
    label(test, QStringLiteral("Total Time in this Aircraft"), 120, 735, 2400, TextHeight);
    txtD(c, test, 12, 20, 2640, 735, 1500);
    label(test, QStringLiteral("hours"), 4200, 735, 600, TextHeight);
    label(test, QStringLiteral("Pilot In Command"), 120, 1125, 2400, TextHeight);
    txtD(c, test, 13, 20, 2640, 1125, 1500);
    label(test, QStringLiteral("hours"), 4200, 1125, 600, TextHeight);
    label(test,
          QStringLiteral("Flight instructor candidates:  if multiple aircraft are to be used, we suggest filling in "
                         "the 'Aircraft' field such as:  C-152 / PA-28-201  and the hours fields such as:  140 / 43"),
          120, 1560, 6360, 660, TextStyle::DarkBlue, true);

    // Military competence
    QGroupBox* military = basisFrame(c, page, 1);
    label(military, QStringLiteral("Service"), 120, 75, 3300);
    label(military, QStringLiteral("Date Rated"), 3540, 75, 1500);
    c.cmbService = comboBox(military, QStringLiteral("cmbService"), 120, 285, 3300);
    c.gtRatedDate = make<DateBox>(military, QStringLiteral("gtRatedDate"), 3540, 300, 1300, TextHeight);
    label(military, QStringLiteral("Rank or Grade and Service Number"), 120, 660, 4000);
    txtD(c, military, 25, 40, 120, 870, 4000);
    label(military, QStringLiteral("Flown 10 hours PIC in last 12 months in the following Military Aircraft:"), 120,
          1215, 6360);
    txtD(c, military, 26, 200, 120, 1425, 6360);
    label(military, QStringLiteral("US Military PIC & Instrument check in las 12 months (list aircraft):"), 120, 1770,
          6360);
    txtD(c, military, 23, 200, 120, 1980, 6360);

    // Graduate of an approved course
    QGroupBox* graduate = basisFrame(c, page, 2);
    label(graduate, QStringLiteral("Name and Location of Training Agency or Training Center"), 120, 120, 6360);
    txtD(c, graduate, 16, 150, 120, 330, 6360);
    label(graduate, QStringLiteral("Curriculum from which Graduated"), 120, 705, 6360);
    txtD(c, graduate, 17, 150, 120, 915, 6360);
    label(graduate, QStringLiteral("(Training Agency/Center) Certificaton Number"), 120, 1290, 4200);
    label(graduate, QStringLiteral("Date (Graduated)"), 4440, 1290, 1800);
    txtD(c, graduate, 18, 40, 120, 1500, 4200);
    c.gtDateGraduated = make<DateBox>(graduate, QStringLiteral("gtDateGraduated"), 4440, 1500, 1300, TextHeight);

    // Holder of a foreign licence
    QGroupBox* foreign = basisFrame(c, page, 3);
    label(foreign, QStringLiteral("Country"), 120, 120, 3060);
    label(foreign, QStringLiteral("Grade or License"), 3300, 120, 3195);
    txtD(c, foreign, 19, 40, 120, 330, 3060);
    txtD(c, foreign, 20, 40, 3300, 330, 3195);
    label(foreign, QStringLiteral("License Number"), 120, 705, 3060);
    txtD(c, foreign, 21, 40, 120, 915, 3060);
    label(foreign, QStringLiteral("Ratings"), 120, 1290, 6375);
    txtD(c, foreign, 22, 200, 120, 1500, 6375);

    // Air carrier's training program
    QGroupBox* carrier = basisFrame(c, page, 4);
    label(carrier, QStringLiteral("Name of Air Carrier"), 120, 120, 4200);
    label(carrier, QStringLiteral("Date"), 4440, 120, 1500);
    txtD(c, carrier, 14, 40, 120, 330, 4200);
    c.gtAirCarrierDate = make<DateBox>(carrier, QStringLiteral("gtAirCarrierDate"), 4440, 330, 1300, TextHeight);
    label(carrier, QStringLiteral("Which Curriculum"), 120, 705, 3000);
    txtD(c, carrier, 15, 30, 120, 915, 3000);
    const char* curricula[] = {"Initial", "Upgrade", "Transition"};
    for (int i = 0; i < 3; ++i)
        c.chkCurriculum[size_t(i)] = checkBox(carrier, arrayName("chkCurriculum", i), QString::fromLatin1(curricula[i]),
                                              120 + i * 1320, 1380, 1200);

    return page;
}

} // namespace velarin::EditorPages
