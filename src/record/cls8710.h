#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <span>
#include <variant>

namespace velarin {

// 30 January 1980 (day 29250 counted from 30 December 1899): what stood for
// "no date" in stored applications written before dates were stored as no
// value (store/DateStorage). In a record it is a date like any other; a date
// field without a date holds an invalid (null) QDate.
inline const QDate EmptyDate{1980, 1, 30};

// Every answer of one FAA Form 8710-1 application. A record is made fresh for
// each load, save and print; the editor's controls hold the application while
// it is being edited.
class cls8710
{
public:
#define VELARIN_FIELD_TYPE_Bool bool
#define VELARIN_FIELD_TYPE_Int16 qint16
#define VELARIN_FIELD_TYPE_Text QString
#define VELARIN_FIELD_TYPE_TextAsHeld QString
#define VELARIN_FIELD_TYPE_Date QDate
#define VELARIN_FIELD_TYPE_Hours double
#define VELARIN_FIELD_DEFAULT_Bool false
#define VELARIN_FIELD_DEFAULT_Int16 0
#define VELARIN_FIELD_DEFAULT_Text                                                                                     \
    {                                                                                                                  \
    }
#define VELARIN_FIELD_DEFAULT_TextAsHeld                                                                               \
    {                                                                                                                  \
    }
#define VELARIN_FIELD_DEFAULT_Date QDate()
#define VELARIN_FIELD_DEFAULT_Hours 0.0
#define VELARIN_FIELD(kind, member, column) VELARIN_FIELD_TYPE_##kind member = VELARIN_FIELD_DEFAULT_##kind;
#include "record/Cls8710Fields.def"
#undef VELARIN_FIELD

    enum class Kind { Bool, Int16, Text, TextAsHeld, Date, Hours };
    using Member =
        std::variant<bool cls8710::*, qint16 cls8710::*, QString cls8710::*, QDate cls8710::*, double cls8710::*>;

    // One entry of the field table.
    struct Field
    {
        const char* name; // member name
        Kind kind;
        const char* column; // column of the 8710DATA table
        Member member;
    };

    // All 155 fields in declaration order.
    static std::span<const Field> fields();
    // The field of that member name (exact letter case); null when none.
    static const Field* field(QStringView name);
    // The field of that member (every data member is one).
    static const Field& field(const Member& member);

    // The value of a field as a QVariant (bool, qint16 as int, QString, QDate, double).
    QVariant value(const Field& f) const;
    // Sets a field from a QVariant of the field's type.
    void setValue(const Field& f, const QVariant& v);

    // True when the citizenship text `s` names the United States. `s` is
    // normalised in place: upper case, leading and trailing blanks removed.
    static bool isUSA(QString& s);

    friend bool operator==(const cls8710&, const cls8710&) = default;
};

} // namespace velarin
