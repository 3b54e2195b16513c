#pragma once

#include "record/cls8710.h"

#include <QList>
#include <QString>

#include <vector>

class QWidget;

namespace velarin {

class DateBox;
struct EditorControls;

// Moves values between the editor's controls and an application record.
// One table names, for every record member, the control that shows it, the
// way the value is converted and when it is stored; loading, collecting and
// emptying all walk that table.
class EditorBinding
{
public:
    enum class Way {
        Text,         // trimmed both ways
        ListText,     // combo box: shown as stored, stored trimmed
        Check,        // check box ticked when the flag is true
        YesNo,        // option pair: `control` when true, `partner` when false
        Option,       // one option of a group stands for the flag; `partner`
                      // is the group's option for "none of them"
        Whole,        // whole number, halves to even, 16-bit
        Hours,        // double, shortest decimal form
        Date,         // date box; EmptyDate unless it holds a valid date
        Nationality,  // "USA" option or the text of txtNationality
        MedicalClass, // the class as printed ("FIRST", "SECOND", "THIRD") <-> 1/2/3
    };
    // When a member is stored; otherwise it keeps its fresh-record value.
    enum class When {
        Always,
        PilotCertificate, // "Yes" to the pilot-certificate question
        Drugs,            // "Yes" to the drug question
        Medical,          // "Yes" to the medical question
        Instructor,       // one of the three instructor boxes ticked
        Reissuance,       // "Reissuance of" ticked
        Other,            // "Other" ticked
        Basis0,           // the basis of that index chosen
        Basis1,
        Basis2,
        Basis3,
        Basis4,
    };

    struct Entry
    {
        const cls8710::Field* field; // the record member shown
        QString control;             // objectName of the control
        Way way;
        When when;
        QString partner;       // second control of the ways that have one
        bool resetYes = false; // YesNo: emptying selects `control`, not `partner`
    };

    // The whole table: every member of cls8710 the editor shows, once.
    static const std::vector<Entry>& entries();

    // The state of a check box that shows `flag`.
    static Qt::CheckState OBool(bool flag);

    // Finds the table's controls among the children of `root` by name.
    // Throws std::logic_error when a control is missing or of the wrong kind.
    EditorBinding(const EditorControls& controls, const QWidget& root);

    // Shows `record` in the controls. The certificate number is put in
    // before the social security number.
    void load(const cls8710& record) const;
    // A fresh record with the controls' values, each member stored only
    // when its condition holds.
    cls8710 collect() const;
    // Empties every control of the table.
    void reset() const;
    // Does the condition hold in the controls now?
    bool holds(When when) const;
    // The date boxes whose member is stored now and that hold something
    // that is not a date, in the table's order.
    QList<DateBox*> datesNotReadable() const;

private:
    struct Bound
    {
        const cls8710::Field* field;
        QWidget* control;
        QWidget* partner;
        Way way;
        When when;
        bool resetYes;
    };

    void loadOne(const Bound& b, const cls8710& record) const;
    void collectOne(const Bound& b, cls8710& record) const;
    void resetOne(const Bound& b) const;

    const EditorControls& m_c;
    std::vector<Bound> m_bound;
};

} // namespace velarin
