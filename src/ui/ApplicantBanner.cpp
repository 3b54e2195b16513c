#include "ui/ApplicantBanner.h"

namespace velarin {

QString ApplicantBanner(const QString& lastName, const QString& firstName, const QString& middleName)
{
    return QStringLiteral(" ") + lastName + QStringLiteral(", ") + firstName + QStringLiteral(" ") + middleName +
           QStringLiteral(" ");
}

} // namespace velarin
