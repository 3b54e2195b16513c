#pragma once

#include "util/InstallationPlaces.h"

#include <QString>

namespace velarin::test {

// A user's and the system's roots laid out in the scratch folder `root`:
// config, data and etc below it.
inline InstallationPlaces::Roots rootsIn(const QString& root)
{
    return {.configHome = root + QStringLiteral("/config"),
            .dataHome = root + QStringLiteral("/data"),
            .systemFolder = root + QStringLiteral("/etc")};
}

} // namespace velarin::test
