#include "ui/editor/EditorControls.h"
#include "ui/editor/EditorPages.h"
#include "ui/widgets/NamedControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace velarin::EditorPages {

using namespace NamedControls;

namespace {

QCheckBox* cert(EditorControls& c, QWidget* parent, int index, const char* caption, int left, int top, int width)
{
    return c.chkCert[size_t(index)] =
               checkBox(parent, arrayName("chkCert", index), QString::fromLatin1(caption), left, top, width);
}

} // namespace

QWidget* buildRating(EditorControls& c)
{
    auto* page = new QWidget;

    // Pilot certificates
    QGroupBox* pilot = frame(page, QStringLiteral("Frame2"), 180, 180, 3885, 1095);
    cert(c, pilot, 0, "Student", 90, 120, 1860);
    cert(c, pilot, 2, "Private", 90, 420, 1860);
    cert(c, pilot, 3, "Commercial", 90, 720, 1860);
    cert(c, pilot, 1, "Recreational", 2040, 120, 1725);
    cert(c, pilot, 5, "Instrument", 2040, 420, 1725);
    cert(c, pilot, 4, "Airline Transport", 2040, 720, 1725);

    // Instructor certificates and their options
    QGroupBox* instructor = frame(page, QStringLiteral("Frame3"), 180, 1320, 3885, 1275);
    cert(c, instructor, 12, "Flight Instructor", 90, 90, 2310);
    cert(c, instructor, 19, "Ground Instructor", 90, 450, 2310);
    cert(c, instructor, 13, "Additional Instructor Rating", 90, 810, 2310);
    auto* cfi = new QButtonGroup(page);
    const char* cfiCaptions[] = {"Initial", "Renewal", "Reinstatement", "(leave blank)"};
    for (int i = 0; i < 4; ++i) {
        c.optCFI[size_t(i)] = option(instructor, cfi, i, arrayName("optCFI", i), QString::fromLatin1(cfiCaptions[i]),
                                     2430, 60 + i * 285, 1380);
        c.optCFI[size_t(i)]->setEnabled(false);
    }
    c.optCFI[3]->setChecked(true);

    // Other kinds of application
    QGroupBox* other = frame(page, QStringLiteral("Frame4"), 180, 2610, 3885, 1515);
    cert(c, other, 15, "Medical Flight Test", 90, 105, 1860);
    cert(c, other, 16, "Reexamination", 2010, 105, 1740);
    cert(c, other, 17, "Reissuance of", 90, 510, 1380);
    c.txtSomeCertificate = textBox(other, QStringLiteral("txtSomeCertificate"), 40, 1500, 503, 1680);
    c.txtSomeCertificate->setEnabled(false);
    label(other, QStringLiteral("Cert."), 3240, 503, 540, TextHeight);
    cert(c, other, 18, "Other", 90, 915, 1380);
    c.txtOther = textBox(other, QStringLiteral("txtOther"), 40, 1500, 908, 2280);
    c.txtOther->setEnabled(false);
    for (QLineEdit* box : {c.txtSomeCertificate, c.txtOther}) {
        QPalette p = box->palette();
        p.setColor(QPalette::All, QPalette::Base, Qt::white);
        box->setPalette(p);
    }

    // Aircraft ratings
    QGroupBox* aircraft = frame(page, QStringLiteral("Frame1"), 4170, 180, 2625, 2400);
    const std::pair<int, const char*> ratings[] = {{6, "Additional Aircraft Rating"},
                                                   {7, "Airplane Single-Engine"},
                                                   {8, "Airplane Multiengine"},
                                                   {9, "Rotorcraft"},
                                                   {11, "Balloon"},
                                                   {20, "Airship"},
                                                   {10, "Glider"},
                                                   {21, "Powered-Lift"}};
    int top = 75;
    for (const auto& [index, caption] : ratings) {
        cert(c, aircraft, index, caption, 120, top, 2430);
        top += ChoiceHeight;
    }

    // Failed before?
    QGroupBox* failed = frame(page, QStringLiteral("Frame7"), 4170, 2580, 2625, 1065);
    label(failed, QStringLiteral("Have you failed a test for this certificate or rating?"), 120, 90, 2400, 420,
          TextStyle::Plain, true);
    auto* failedGroup = new QButtonGroup(page);
    c.optFailed[0] = option(failed, failedGroup, 0, arrayName("optFailed", 0), QStringLiteral("Yes"), 300, 600, 720);
    c.optFailed[1] = option(failed, failedGroup, 1, arrayName("optFailed", 1), QStringLiteral("No"), 1200, 600, 720);
    c.optFailed[1]->setChecked(true);

    return page;
}

} // namespace velarin::EditorPages
