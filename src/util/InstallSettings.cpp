#include "util/InstallSettings.h"

#include "util/IniFile.h"
#include "util/SystemReason.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace velarin {

namespace {

// Whether `file` can be read as settings text at all, its bytes in `bytes`
// when it can; the system's reason in `failure` when it cannot be read.
InstallSettings::Problem readSettingsText(const QString& file, QByteArray* bytes, QString* failure)
{
    using Problem = InstallSettings::Problem;
    struct stat st
    {
    };
    const QByteArray path = QFile::encodeName(file);
    if (::stat(path.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Problem::Missing;
        if (errno == EACCES)
            return Problem::NotPermitted;
        *failure = SystemReason(errno);
        return Problem::Unreadable;
    }
    if (!S_ISREG(st.st_mode))
        return Problem::NotAFile;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (::access(path.constData(), R_OK) != 0 && errno == EACCES)
            return Problem::NotPermitted;
        *failure = f.errorString();
        return Problem::Unreadable;
    }
    *bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *failure = f.errorString();
        bytes->clear();
        return Problem::Unreadable;
    }
    // Settings are text with at least one "[section]" line.
    static const QRegularExpression section(QStringLiteral("^[ \\t]*\\[[^\\]\\n]*\\]"),
                                            QRegularExpression::MultilineOption);
    if (bytes->contains('\0') || !section.match(QString::fromLatin1(*bytes)).hasMatch()) {
        bytes->clear();
        return Problem::NotSettings;
    }
    return Problem::None;
}

} // namespace

QString ServerSettings::describe() const
{
    QString where = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (!port.isEmpty())
        where += u':' + port;
    return QStringLiteral("database \"%1\" on server %2 as user \"%3\"").arg(name, where, user);
}

InstallSettings InstallSettings::read(const QString& file)
{
    InstallSettings s;
    s.file = file;
    // The file is read once: every value comes from the same text.
    QByteArray bytes;
    s.problem = readSettingsText(file, &bytes, &s.readFailure);
    if (s.problem != Problem::None)
        return s;
    const IniFile ini = IniFile::parse(bytes);
    const auto value = [&ini](const char* section, const char* key) {
        return ini.value(QString::fromLatin1(section), QString::fromLatin1(key));
    };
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
    // A server may let its user in without a password; the local file has
    // no other key.
    if (s.engine == Engine::LocalFile && s.databasePassword.isEmpty())
        s.problem = Problem::NoPassword;
    return s;
}

InstallSettings InstallSettings::notPrepared(const QString& file, const QString& failure)
{
    InstallSettings s;
    s.file = file;
    s.problem = Problem::NotPrepared;
    s.readFailure = failure;
    return s;
}

QString InstallSettings::describeProblem() const
{
    QString reason;
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Missing:
        reason = QStringLiteral("The installation settings file is missing. It names the database and holds its "
                                "password; you may need to re-install this program.");
        break;
    case Problem::NotPermitted:
        reason = QStringLiteral("The installation settings file cannot be read: this user account has no permission "
                                "to read it. It may belong to another account; its owner or an administrator can "
                                "let this account read it.");
        break;
    case Problem::Unreadable:
        reason = QStringLiteral("The installation settings file cannot be read (%1).").arg(readFailure);
        break;
    case Problem::NotAFile:
        reason = QStringLiteral("The installation settings file is a folder or another kind of entry, not a file.");
        break;
    case Problem::NotSettings:
        reason = QStringLiteral("The file is not an installation settings file: it holds no settings text, or it "
                                "is damaged. You may need to re-install this program.");
        break;
    case Problem::NoPassword:
        reason = QStringLiteral("The installation settings hold no database password (no Password entry in their "
                                "[Database] section), so the database file cannot be read.");
        break;
    case Problem::NotPrepared:
        reason = QStringLiteral("The folders that keep this user's settings and data for the program cannot be "
                                "made ready: %1")
                     .arg(readFailure);
        break;
    }
    return QStringLiteral("%1\n\n%2").arg(file, reason);
}

} // namespace velarin
