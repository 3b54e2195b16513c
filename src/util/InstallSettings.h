#pragma once

#include <QString>

namespace velarin {

// Where the database server is and how to log in to it: the [Database]
// section of the installation settings when Engine=postgresql. The password
// is never logged or shown; describe() leaves it out.
struct ServerSettings
{
    QString host; // name or address of the server
    QString port; // empty: the server's standard port
    QString name; // the database on the server
    QString user; // the program's user on the server
    QString password;
    QString sslMode;     // libpq's sslmode; empty means "prefer"
    QString sslRootCert; // file of the certificate authority that signed the server's certificate

    // "database NAME on server HOST:PORT as user USER", for messages.
    QString describe() const;
};

// Settings of the installation, kept in "installation.cfg" in the program
// directory beside the executable, or in the user's or the system's places
// (util/InstallationPlaces). This file is written by the installer (or at a
// user's first start) and is not the user's configuration file. It holds the
// database key or the server password, so its values are never logged or
// shown.
struct InstallSettings
{
    enum class Engine {
        LocalFile, // Engine=sqlcipher or no engine named: the encrypted local file
        Server,    // Engine=postgresql: a PostgreSQL server shared by several copies
        Unknown,   // any other name: the program refuses to guess
    };

    // Why the file cannot serve as the installation settings; None when it
    // can. Every value of a file with a problem is empty.
    enum class Problem {
        None,
        Missing,      // no file of that name
        NotPermitted, // this user account may not read the file
        Unreadable,   // the file is there but cannot be read (readFailure says why)
        NotAFile,     // a folder or something else that is not an ordinary file
        NotSettings,  // no settings text: no [section] line, or binary data
        NoPassword,   // the local file's settings without a Password entry
        NotPrepared,  // this user's folders or settings file could not be made (readFailure says why)
    };

    QString file; // the file read
    Problem problem = Problem::None;
    QString readFailure; // the system's reason when the file is Unreadable

    Engine engine = Engine::LocalFile;
    QString engineName;        // the Engine value as written, for the message about an unknown one
    QString databasePassword;  // the key of the local file, or the server user's password
    ServerSettings server;     // read only when the engine is Server
    QString viewerDownloadUrl; // the free PDF reader's download page
    QString viewerMakerUrl;    // the PDF reader maker's site, named in a notice
    QString makerHomeUrl;      // the program maker's home page (logo click)

    static QString fileName() { return QStringLiteral("installation.cfg"); }
    static InstallSettings read(const QString& file);
    // Settings that cannot be used because this user's places could not be
    // made ready: `failure` says what and why.
    static InstallSettings notPrepared(const QString& file, const QString& failure);

    // "FILE", a blank line and what is wrong with the file, for messages;
    // empty when there is no problem.
    QString describeProblem() const;
};

} // namespace velarin
