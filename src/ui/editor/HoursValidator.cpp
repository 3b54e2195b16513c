#include "ui/editor/HoursValidator.h"

#include "util/NumberText.h"

namespace velarin {

HoursValidator::HoursValidator(int length, QObject* parent) : QValidator(parent), m_length(length) {}

QValidator::State HoursValidator::validate(QString& input, int&) const
{
    return HoursTextFits(input, m_length) ? Acceptable : Invalid;
}

} // namespace velarin
