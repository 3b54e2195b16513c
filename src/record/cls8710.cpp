#include "record/cls8710.h"

#include "util/TextUtil.h"

#include <array>
#include <stdexcept>

namespace velarin {

namespace {

const std::array kFields = {
#define VELARIN_FIELD(kind, member, column)                                                                            \
    cls8710::Field{#member, cls8710::Kind::kind, column, cls8710::Member{&cls8710::member}},
#include "record/Cls8710Fields.def"
#undef VELARIN_FIELD
};
static_assert(kFields.size() == 155);

} // namespace

std::span<const cls8710::Field> cls8710::fields() { return kFields; }

const cls8710::Field* cls8710::field(QStringView name)
{
    for (const Field& f : kFields)
        if (name == QLatin1StringView(f.name))
            return &f;
    return nullptr;
}

const cls8710::Field& cls8710::field(const Member& member)
{
    for (const Field& f : kFields)
        if (f.member == member)
            return f;
    throw std::logic_error("cls8710 member outside the field table");
}

QVariant cls8710::value(const Field& f) const
{
    return std::visit(
        [this](auto member) -> QVariant {
            const auto& v = this->*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, qint16>)
                return QVariant(int(v));
            else
                return QVariant::fromValue(v);
        },
        f.member);
}

void cls8710::setValue(const Field& f, const QVariant& v)
{
    std::visit(
        [this, &v](auto member) {
            auto& target = this->*member;
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, qint16>)
                target = qint16(v.toInt());
            else
                target = v.value<T>();
        },
        f.member);
}

bool cls8710::isUSA(QString& s)
{
    s = TrimBlanks(s.toUpper());
    static const QStringList names = {QStringLiteral("US"),
                                      QStringLiteral("USA"),
                                      QStringLiteral("U.S.A."),
                                      QStringLiteral("UNITED STATES"),
                                      QStringLiteral("UNITED STATES OF AMERICA"),
                                      QStringLiteral("AMERICA")};
    return names.contains(s);
}

} // namespace velarin
