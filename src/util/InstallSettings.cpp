#include "util/InstallSettings.h"

#include "util/IniFile.h"

namespace velarin {

InstallSettings InstallSettings::read(const QString& file)
{
    InstallSettings s;
    s.databasePassword = ReadIniString(file, QStringLiteral("Database"), QStringLiteral("Password"), QString());
    s.viewerDownloadUrl = ReadIniString(file, QStringLiteral("Links"), QStringLiteral("ViewerDownload"), QString());
    s.viewerMakerUrl = ReadIniString(file, QStringLiteral("Links"), QStringLiteral("ViewerMaker"), QString());
    s.makerHomeUrl = ReadIniString(file, QStringLiteral("Links"), QStringLiteral("MakerHome"), QString());
    return s;
}

} // namespace velarin
