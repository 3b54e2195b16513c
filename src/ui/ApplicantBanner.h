#pragma once

#include <QString>

namespace velarin {

// The applicant banner of the form-list screen and the editor: a blank, the
// last name, a comma and a blank, the first name, a blank, the middle name
// and a blank (" Earhart, Amelia Mary "). The overwrite question of the Save
// button names the applicant with the same text.
QString ApplicantBanner(const QString& lastName, const QString& firstName, const QString& middleName);

} // namespace velarin
