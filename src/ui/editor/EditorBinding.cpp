#include "ui/editor/EditorBinding.h"

#include "print/PrintedValues.h"
#include "record/HoursTable.h"
#include "ui/editor/DateBox.h"
#include "ui/editor/EditorControls.h"
#include "ui/widgets/NamedControls.h"
#include "util/NumberText.h"
#include "util/TextUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>

#include <stdexcept>

namespace velarin {

namespace {

using Way = EditorBinding::Way;
using When = EditorBinding::When;
using Entry = EditorBinding::Entry;

std::vector<Entry> makeEntries()
{
    std::vector<Entry> e;
    auto add = [&e](const cls8710::Member& member, QString control, Way way, When when = When::Always,
                    QString partner = {}, bool resetYes = false) {
        e.push_back(Entry{&cls8710::field(member), std::move(control), way, when, std::move(partner), resetYes});
    };
    auto txtD = [](int i) { return NamedControls::arrayName("txtD", i); };
    auto opt = [](const char* array, int i) { return NamedControls::arrayName(array, i); };
    auto yesNo = [&add, &opt](bool cls8710::*member, const char* array, When when = When::Always,
                              bool resetYes = false) {
        add(member, opt(array, 0), Way::YesNo, when, opt(array, 1), resetYes);
    };
    auto cert = [&add](bool cls8710::*member, int index) {
        add(member, NamedControls::arrayName("chkCert", index), Way::Check);
    };

    // Section I
    add(&cls8710::LastName, txtD(0), Way::Text);
    add(&cls8710::FirstName, txtD(1), Way::Text);
    add(&cls8710::MiddleName, txtD(2), Way::Text);
    add(&cls8710::isFemale, opt("optSex", 1), Way::YesNo, When::Always, opt("optSex", 0));
    add(&cls8710::DateOfBirth, QStringLiteral("gtDOB"), Way::Date);
    add(&cls8710::PlaceOfBirth, txtD(6), Way::Text);
    add(&cls8710::Nationality, opt("optNationality", 0), Way::Nationality, When::Always,
        QStringLiteral("txtNationality"));
    add(&cls8710::Address, txtD(3), Way::Text);
    add(&cls8710::CityStateZip, txtD(4), Way::Text);
    add(&cls8710::Height, txtD(7), Way::Whole);
    add(&cls8710::Weight, txtD(8), Way::Whole);
    add(&cls8710::Hair, QStringLiteral("cmbHair"), Way::ListText);
    add(&cls8710::Eyes, QStringLiteral("cmbEyes"), Way::ListText);
    yesNo(&cls8710::English, "optEnglish", When::Always, true);

    // Certificate or rating applied for
    cert(&cls8710::isStudent, 0);
    cert(&cls8710::isRecreational, 1);
    cert(&cls8710::isPrivate, 2);
    cert(&cls8710::isCommercial, 3);
    cert(&cls8710::isAirlineTransport, 4);
    cert(&cls8710::isInstrument, 5);
    cert(&cls8710::isAdditionalAircraftRating, 6);
    cert(&cls8710::isAirplaneSingleEngine, 7);
    cert(&cls8710::isAirplaneMultiEngine, 8);
    cert(&cls8710::isRotorcraft, 9);
    cert(&cls8710::isGlider, 10);
    cert(&cls8710::isBalloon, 11);
    cert(&cls8710::isAirship, 20);
    cert(&cls8710::isPoweredLift, 21);
    cert(&cls8710::isFlightInstructor, 12);
    cert(&cls8710::isAdditionalInstructorRating, 13);
    cert(&cls8710::isGroundInstructor, 19);
    add(&cls8710::isFlightInstructorInitial, opt("optCFI", 0), Way::Option, When::Instructor, opt("optCFI", 3));
    add(&cls8710::isFlightInstructorRenewal, opt("optCFI", 1), Way::Option, When::Instructor, opt("optCFI", 3));
    add(&cls8710::isFlightInstructorReinstatement, opt("optCFI", 2), Way::Option, When::Instructor, opt("optCFI", 3));
    cert(&cls8710::isMedicalFlightTest, 15);
    cert(&cls8710::isReexamination, 16);
    cert(&cls8710::isReissueanceofSomeCertificate, 17);
    add(&cls8710::SomeCertificate, QStringLiteral("txtSomeCertificate"), Way::Text, When::Reissuance);
    cert(&cls8710::isOther, 18);
    add(&cls8710::OtherIs, QStringLiteral("txtOther"), Way::Text, When::Other);
    yesNo(&cls8710::HaveFailed, "optFailed");

    // Pilot certificate: the number goes in before the social security
    // number, whose copy rule looks at it.
    yesNo(&cls8710::PilotCertificateHold, "optPc");
    add(&cls8710::PilotCertificateGrade, QStringLiteral("cmbGradePC"), Way::ListText, When::PilotCertificate);
    add(&cls8710::PilotCertificateNumber, txtD(9), Way::Text, When::PilotCertificate);
    add(&cls8710::PilotCertificateDateIssued, QStringLiteral("gtPCdate"), Way::Date, When::PilotCertificate);
    add(&cls8710::SSN, txtD(5), Way::Text);

    // Drugs and medical certificate
    yesNo(&cls8710::ConvictedDrugs, "optDrugs");
    add(&cls8710::ConvictedDrugsFinalDate, QStringLiteral("gtDateFinalConviction"), Way::Date, When::Drugs);
    yesNo(&cls8710::MedicalCertificateHold, "optMC");
    add(&cls8710::MedicalCertificateClass, QStringLiteral("cmbMC"), Way::MedicalClass, When::Medical);
    add(&cls8710::MedicalCertificateDateIssued, QStringLiteral("gtMCdate"), Way::Date, When::Medical);
    add(&cls8710::MedicalCertificateExaminer, txtD(10), Way::Text, When::Medical);

    // Section II: the basis and the fields of each basis
    bool cls8710::*const basisFlags[] = {&cls8710::isA, &cls8710::isB, &cls8710::isC, &cls8710::isD, &cls8710::isE};
    for (int i = 0; i < 5; ++i)
        add(basisFlags[i], opt("optBasis", i), Way::Option, When::Always, opt("optBasis", 5));
    add(&cls8710::A_AircraftToBeUsed, txtD(11), Way::Text, When::Basis0);
    add(&cls8710::A_TotalTimeInThisAircraft, txtD(12), Way::Text, When::Basis0);
    add(&cls8710::A_PilotInCommand, txtD(13), Way::Text, When::Basis0);
    add(&cls8710::B_Service, QStringLiteral("cmbService"), Way::Text, When::Basis1);
    add(&cls8710::B_DateRated, QStringLiteral("gtRatedDate"), Way::Date, When::Basis1);
    add(&cls8710::B_RankAndServiceNumber, txtD(25), Way::Text, When::Basis1);
    add(&cls8710::B_MilitaryTypesPIC, txtD(26), Way::Text, When::Basis1);
    add(&cls8710::B_MilitaryTypesInstrument, txtD(23), Way::Text, When::Basis1);
    add(&cls8710::C_TrainingAgency, txtD(16), Way::Text, When::Basis2);
    add(&cls8710::C_Curriculum, txtD(17), Way::Text, When::Basis2);
    add(&cls8710::C_CertificationNumber, txtD(18), Way::Text, When::Basis2);
    add(&cls8710::C_DateGraduated, QStringLiteral("gtDateGraduated"), Way::Date, When::Basis2);
    add(&cls8710::D_Country, txtD(19), Way::Text, When::Basis3);
    add(&cls8710::D_Grade, txtD(20), Way::Text, When::Basis3);
    add(&cls8710::D_Number, txtD(21), Way::Text, When::Basis3);
    add(&cls8710::D_Ratings, txtD(22), Way::Text, When::Basis3);
    add(&cls8710::E_AirCarrier, txtD(14), Way::Text, When::Basis4);
    add(&cls8710::E_Date, QStringLiteral("gtAirCarrierDate"), Way::Date, When::Basis4);
    add(&cls8710::E_WhichCurriculum, txtD(15), Way::Text, When::Basis4);
    add(&cls8710::E_isInitial, opt("chkCurriculum", 0), Way::Check, When::Basis4);
    add(&cls8710::E_isUpgrade, opt("chkCurriculum", 1), Way::Check, When::Basis4);
    add(&cls8710::E_isTransition, opt("chkCurriculum", 2), Way::Check, When::Basis4);

    // Section III: every hours box
    for (const HoursTable::Box& b : HoursTable::boxes())
        add(b.member, NamedControls::arrayName("txtH", b.index), Way::Hours);
    return e;
}

QWidget* find(const QHash<QString, QWidget*>& byName, const QString& name)
{
    QWidget* w = byName.value(name);
    if (!w)
        throw std::logic_error("editor control missing: " + name.toStdString());
    return w;
}

template <typename T>
T* as(QWidget* w)
{
    return static_cast<T*>(w);
}

void setComboText(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

} // namespace

const std::vector<Entry>& EditorBinding::entries()
{
    static const std::vector<Entry> table = makeEntries();
    return table;
}

Qt::CheckState EditorBinding::OBool(bool flag) { return flag ? Qt::Checked : Qt::Unchecked; }

EditorBinding::EditorBinding(const EditorControls& controls, const QWidget& root) : m_c(controls)
{
    QHash<QString, QWidget*> byName;
    for (QWidget* w : root.findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            byName.insert(w->objectName(), w);
    for (const Entry& e : entries()) {
        QWidget* control = find(byName, e.control);
        QWidget* partner = e.partner.isEmpty() ? nullptr : find(byName, e.partner);
        bool kindsFit = false;
        switch (e.way) {
        case Way::Text:
            // B_Service is shown in a combo box but kept as plain text.
            kindsFit = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control);
            break;
        case Way::Whole:
        case Way::Hours:
            kindsFit = qobject_cast<QLineEdit*>(control);
            break;
        case Way::ListText:
        case Way::MedicalClass:
            kindsFit = qobject_cast<QComboBox*>(control);
            break;
        case Way::Check:
            kindsFit = qobject_cast<QCheckBox*>(control);
            break;
        case Way::YesNo:
        case Way::Option:
            kindsFit = qobject_cast<QRadioButton*>(control) && qobject_cast<QRadioButton*>(partner);
            break;
        case Way::Date:
            kindsFit = qobject_cast<DateBox*>(control);
            break;
        case Way::Nationality:
            kindsFit = qobject_cast<QRadioButton*>(control) && qobject_cast<QLineEdit*>(partner);
            break;
        }
        if (!kindsFit)
            throw std::logic_error("editor control of the wrong kind: " + e.control.toStdString());
        m_bound.push_back(Bound{e.field, control, partner, e.way, e.when, e.resetYes});
    }
}

bool EditorBinding::holds(When when) const
{
    switch (when) {
    case When::Always:
        return true;
    case When::PilotCertificate:
        return m_c.optPc[0]->isChecked();
    case When::Drugs:
        return m_c.optDrugs[0]->isChecked();
    case When::Medical:
        return m_c.optMC[0]->isChecked();
    case When::Instructor:
        return m_c.chkCert[12]->isChecked() || m_c.chkCert[13]->isChecked() || m_c.chkCert[19]->isChecked();
    case When::Reissuance:
        return m_c.chkCert[17]->isChecked();
    case When::Other:
        return m_c.chkCert[18]->isChecked();
    case When::Basis0:
    case When::Basis1:
    case When::Basis2:
    case When::Basis3:
    case When::Basis4:
        return m_c.optBasis[size_t(int(when) - int(When::Basis0))]->isChecked();
    }
    return false;
}

QList<DateBox*> EditorBinding::datesNotReadable() const
{
    QList<DateBox*> out;
    for (const Bound& b : m_bound)
        if (b.way == Way::Date && holds(b.when) && as<DateBox>(b.control)->holdsNotADate())
            out.append(as<DateBox>(b.control));
    return out;
}

void EditorBinding::load(const cls8710& record) const
{
    // An option group whose flags are all false shows its "none" option.
    for (const Bound& b : m_bound)
        if (b.way == Way::Option)
            as<QRadioButton>(b.partner)->setChecked(true);
    for (const Bound& b : m_bound)
        loadOne(b, record);
}

void EditorBinding::loadOne(const Bound& b, const cls8710& record) const
{
    const QVariant v = record.value(*b.field);
    switch (b.way) {
    case Way::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(b.control))
            NamedControls::putText(edit, TrimBlanks(v.toString()));
        else
            setComboText(as<QComboBox>(b.control), TrimBlanks(v.toString()));
        break;
    case Way::ListText:
        setComboText(as<QComboBox>(b.control), v.toString());
        break;
    case Way::Check:
        as<QCheckBox>(b.control)->setCheckState(OBool(v.toBool()));
        break;
    case Way::YesNo:
        as<QRadioButton>(v.toBool() ? b.control : b.partner)->setChecked(true);
        break;
    case Way::Option:
        if (v.toBool())
            as<QRadioButton>(b.control)->setChecked(true);
        break;
    case Way::Whole:
        NamedControls::putText(as<QLineEdit>(b.control), QString::number(v.toInt()));
        break;
    case Way::Hours:
        NamedControls::putText(as<QLineEdit>(b.control), ShortestDecimal(v.toDouble()));
        break;
    case Way::Date:
        as<DateBox>(b.control)->setDate(v.toDate());
        break;
    case Way::Nationality: {
        QString nationality = v.toString();
        if (cls8710::isUSA(nationality)) {
            m_c.optNationality[0]->setChecked(true);
            NamedControls::putText(as<QLineEdit>(b.partner), QString());
        } else {
            m_c.optNationality[1]->setChecked(true);
            NamedControls::putText(as<QLineEdit>(b.partner), TrimBlanks(v.toString()));
        }
        break;
    }
    case Way::MedicalClass:
        setComboText(as<QComboBox>(b.control), PrintedValues::medicalClass(v.toInt()));
        break;
    }
}

cls8710 EditorBinding::collect() const
{
    cls8710 record;
    for (const Bound& b : m_bound)
        if (holds(b.when))
            collectOne(b, record);
    return record;
}

void EditorBinding::collectOne(const Bound& b, cls8710& record) const
{
    QVariant v;
    switch (b.way) {
    case Way::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(b.control))
            v = TrimBlanks(edit->text());
        else
            v = TrimBlanks(as<QComboBox>(b.control)->currentText());
        break;
    case Way::ListText:
        v = TrimBlanks(as<QComboBox>(b.control)->currentText());
        break;
    case Way::Check:
        v = as<QCheckBox>(b.control)->isChecked();
        break;
    case Way::YesNo:
    case Way::Option:
        v = as<QRadioButton>(b.control)->isChecked();
        break;
    case Way::Whole:
        v = int(WholeNumber16(as<QLineEdit>(b.control)->text()));
        break;
    case Way::Hours:
        v = FiniteNumber(as<QLineEdit>(b.control)->text());
        break;
    case Way::Date: {
        const auto* box = as<DateBox>(b.control);
        if (!box->hasValidDate())
            return; // the member keeps EmptyDate
        v = box->date();
        break;
    }
    case Way::Nationality:
        v = as<QRadioButton>(b.control)->isChecked() ? QStringLiteral("USA")
                                                     : TrimBlanks(as<QLineEdit>(b.partner)->text());
        break;
    case Way::MedicalClass:
        v = PrintedValues::medicalClassOf(as<QComboBox>(b.control)->currentText());
        break;
    }
    record.setValue(*b.field, v);
}

void EditorBinding::reset() const
{
    for (const Bound& b : m_bound)
        resetOne(b);
}

void EditorBinding::resetOne(const Bound& b) const
{
    switch (b.way) {
    case Way::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(b.control))
            NamedControls::putText(edit, QString());
        else
            setComboText(as<QComboBox>(b.control), QString());
        break;
    case Way::Whole:
    case Way::Hours:
        NamedControls::putText(as<QLineEdit>(b.control), QString());
        break;
    case Way::ListText:
    case Way::MedicalClass:
        setComboText(as<QComboBox>(b.control), QString());
        break;
    case Way::Check:
        as<QCheckBox>(b.control)->setChecked(false);
        break;
    case Way::YesNo:
        as<QRadioButton>(b.resetYes ? b.control : b.partner)->setChecked(true);
        break;
    case Way::Option:
        as<QRadioButton>(b.partner)->setChecked(true);
        break;
    case Way::Date:
        as<DateBox>(b.control)->clearDate();
        break;
    case Way::Nationality:
        as<QRadioButton>(b.control)->setChecked(true);
        NamedControls::putText(as<QLineEdit>(b.partner), QString());
        break;
    }
}

} // namespace velarin
