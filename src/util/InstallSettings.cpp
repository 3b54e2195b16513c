#include "util/InstallSettings.h"

#include "util/IniFile.h"

namespace velarin {

QString ServerSettings::describe() const
{
    QString where = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (!port.isEmpty())
        where += u':' + port;
    return QStringLiteral("database \"%1\" on server %2 as user \"%3\"").arg(name, where, user);
}

InstallSettings InstallSettings::read(const QString& file)
{
    const auto value = [&file](const char* section, const char* key) {
        return ReadIniString(file, QLatin1String(section), QLatin1String(key), QString());
    };
    InstallSettings s;
    s.engineName = value("Database", "Engine");
    const QString engine = s.engineName.toLower();
    if (engine.isEmpty() || engine == QLatin1String("sqlcipher"))
        s.engine = Engine::LocalFile;
    else if (engine == QLatin1String("postgresql"))
        s.engine = Engine::Server;
    else
        s.engine = Engine::Unknown;
    s.databasePassword = value("Database", "Password");
    if (s.engine == Engine::Server) {
        s.server.host = value("Database", "Host");
        s.server.port = value("Database", "Port");
        s.server.name = value("Database", "Name");
        s.server.user = value("Database", "User");
        s.server.password = s.databasePassword;
        s.server.sslMode = value("Database", "SslMode");
        s.server.sslRootCert = value("Database", "SslRootCert");
    }
    s.viewerDownloadUrl = value("Links", "ViewerDownload");
    s.viewerMakerUrl = value("Links", "ViewerMaker");
    s.makerHomeUrl = value("Links", "MakerHome");
    return s;
}

} // namespace velarin
