#pragma once

#include <QString>

namespace velarin {

// Settings of the installation, kept in "installation.cfg" in the program
// directory beside the executable. This file is written by the installer and
// is not the user's configuration file. It holds the database key, so its
// values are never logged or shown.
struct InstallSettings
{
    QString databasePassword;
    QString viewerDownloadUrl; // the free PDF reader's download page
    QString viewerMakerUrl;    // the PDF reader maker's site, named in a notice
    QString makerHomeUrl;      // the program maker's home page (logo click)

    static QString fileName() { return QStringLiteral("installation.cfg"); }
    static InstallSettings read(const QString& file);
};

} // namespace velarin
