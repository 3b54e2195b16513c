#include "ui/converter/frmConverter.h"

#include "ui/widgets/NamedControls.h"
#include "ui/widgets/UiFonts.h"
#include "ui/widgets/WrapButton.h"
#include "util/Twips.h"
#include "util/UnitConversion.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace velarin {

namespace {

using NamedControls::make;
using NamedControls::makeAt;

// A caption at a point, as large as its text.
QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* l = makeAt<QLabel>(parent, name, left, top, text);
    l->adjustSize();
    return l;
}

QLabel* band(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* l = make<QLabel>(parent, name, left, top, 5910, 270, text);
    l->setFont(UiFonts::plainSans(9.75, true));
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: #000040; color: white;"));
    return l;
}

QLabel* resultLabel(QWidget* parent, const QString& name, int left, int top)
{
    auto* l = label(parent, name, QString(), left, top);
    l->setFont(UiFonts::plainSans(18, true));
    l->setStyleSheet(QStringLiteral("color: #0000C0;"));
    return l;
}

QString whole(long long v) { return QString::number(v); }

// A result's "Insert Into Form" button works only while there is a result
// (inserting nothing would empty the editor's box) and it fits the form's
// box whole.
void offerInsert(QPushButton* insert, const QString& result)
{
    const bool fits = UnitConversion::fitsForm(result);
    insert->setEnabled(!result.isEmpty() && fits);
    if (result.isEmpty())
        insert->setToolTip(QStringLiteral("There is no result to insert yet."));
    else if (!fits)
        insert->setToolTip(QStringLiteral("%1 has more than %2 characters: it does not fit the form's box.")
                               .arg(result)
                               .arg(UnitConversion::FormBoxLength));
    else
        insert->setToolTip(QString());
}

// Shows a result and offers it for inserting.
void showResult(QLabel* result, QPushButton* insert, long long value)
{
    result->setText(whole(value));
    result->adjustSize();
    offerInsert(insert, result->text());
}

} // namespace

frmConverter::frmConverter(Insert insertHeight, Insert insertWeight, const QPixmap& background, QWidget* parent)
    : PictureDialog(parent, background, 6360, 3255), m_insertHeight(std::move(insertHeight)),
      m_insertWeight(std::move(insertWeight))
{
    setObjectName(QStringLiteral("frmConverter"));
    setWindowTitle(QStringLiteral("Unit Conversions"));

    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("Unit Conversions"), 180, 210);
    Label1->setFont(UiFonts::plainSans(12, true));
    Label1->adjustSize();
    Label2[0] = band(this, QStringLiteral("Label2(0)"), QStringLiteral(" Height"), 180, 570);
    Label2[4] = band(this, QStringLiteral("Label2(4)"), QStringLiteral(" Weight"), 210, 1920);

    auto* heightSource = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optHeight[i] =
            make<QRadioButton>(this, QStringLiteral("optHeight(%1)").arg(i), 480, i == 0 ? 1110 : 1470, 315, 225);
        heightSource->addButton(optHeight[i], i);
    }
    optHeight[0]->setAccessibleName(QStringLiteral("Feet and inches"));
    optHeight[1]->setAccessibleName(QStringLiteral("Centimeters"));

    cmbFeet = makeAt<QComboBox>(this, QStringLiteral("cmbFeet"), 900, 1020);
    cmbFeet->setFixedWidth(twips(675));
    for (int f = 3; f <= 7; ++f)
        cmbFeet->addItem(QString::number(f));
    label(this, QStringLiteral("lblFeet"), QStringLiteral("Feet"), 1650, 1080);

    cmbInches = makeAt<QComboBox>(this, QStringLiteral("cmbInches"), 2040, 1020);
    cmbInches->setFixedWidth(twips(645));
    for (int i = 0; i <= 11; ++i)
        cmbInches->addItem(QString::number(i));
    label(this, QStringLiteral("lblInches"), QStringLiteral("Inches"), 2790, 1080);

    txtCM = make<QLineEdit>(this, QStringLiteral("txtCM"), 900, 1410, 855, 345, QStringLiteral("0"));
    label(this, QStringLiteral("lblCentimeters"), QStringLiteral("Centimeters"), 1800, 1440);

    for (int i = 0; i < 2; ++i) {
        Label4[i] = label(this, QStringLiteral("Label4(%1)").arg(i), QStringLiteral("="), i == 0 ? 3750 : 3780,
                          i == 0 ? 1140 : 2490);
        Label4[i]->setFont(UiFonts::plainSans(18, true));
        Label4[i]->setStyleSheet(QStringLiteral("color: #000040;"));
        Label4[i]->adjustSize();
    }
    txtInches = resultLabel(this, QStringLiteral("txtInches"), 4140, 990);
    Label5[0] = label(this, QStringLiteral("Label5(0)"), QStringLiteral("inches"), 4110, 1320);

    Command1 =
        make<WrapButton>(this, QStringLiteral("Command1"), 5040, 1050, 855, 615, QStringLiteral("Insert Into Form"));

    txtKG = make<QLineEdit>(this, QStringLiteral("txtKG"), 900, 2340, 855, 345, QStringLiteral("0"));
    label(this, QStringLiteral("lblKilograms"), QStringLiteral("Kilograms"), 1800, 2370);
    txtLB = resultLabel(this, QStringLiteral("txtLB"), 4170, 2340);
    Label5[1] = label(this, QStringLiteral("Label5(1)"), QStringLiteral("pounds"), 4140, 2670);

    Command2 =
        make<WrapButton>(this, QStringLiteral("Command2"), 5040, 2310, 855, 615, QStringLiteral("Insert Into Form"));

    Command3 = make<QPushButton>(this, QStringLiteral("Command3"), 5040, 120, 855, 345, QStringLiteral("&Cancel"));

    for (QPushButton* b : {Command1, Command2, Command3}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    cmbFeet->setCurrentIndex(cmbFeet->findText(QStringLiteral("5")));
    cmbInches->setCurrentIndex(0);
    optHeight[0]->setChecked(true);
    // The height result shows 60 for the initial 5 feet 0 inches.
    showResult(txtInches, Command1, UnitConversion::feetAndInches(5, 0));
    // The weight result stays empty until kilograms are typed.
    offerInsert(Command2, txtLB->text());

    connect(cmbFeet, &QComboBox::activated, this, &frmConverter::fromFeetAndInches);
    connect(cmbInches, &QComboBox::activated, this, &frmConverter::fromFeetAndInches);
    connect(txtCM, &QLineEdit::textChanged, this, &frmConverter::fromCentimetres);
    connect(txtKG, &QLineEdit::textChanged, this, &frmConverter::fromKilograms);
    connect(optHeight[0], &QRadioButton::clicked, this, &frmConverter::fromFeetAndInches);
    connect(optHeight[1], &QRadioButton::clicked, this, &frmConverter::fromCentimetres);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (m_insertHeight)
            m_insertHeight(txtInches->text());
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (m_insertWeight)
            m_insertWeight(txtLB->text());
    });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(cmbFeet, cmbInches);
    setTabOrder(cmbInches, txtCM);
    setTabOrder(txtCM, Command1);
    setTabOrder(Command1, txtKG);
    setTabOrder(txtKG, Command2);
    setTabOrder(Command2, Command3);
    // Centred on the screen when shown (PictureDialog).
}

void frmConverter::fromFeetAndInches()
{
    const double feet = UnitConversion::leadingNumber(cmbFeet->currentText());
    const double inches = UnitConversion::leadingNumber(cmbInches->currentText());
    showResult(txtInches, Command1, UnitConversion::feetAndInches(feet, inches));
    optHeight[0]->setChecked(true);
}

void frmConverter::fromCentimetres()
{
    showResult(txtInches, Command1, UnitConversion::centimetresToInches(UnitConversion::leadingNumber(txtCM->text())));
    optHeight[1]->setChecked(true);
}

void frmConverter::fromKilograms()
{
    showResult(txtLB, Command2, UnitConversion::kilogramsToPounds(UnitConversion::leadingNumber(txtKG->text())));
}

} // namespace velarin
