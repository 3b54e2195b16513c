#pragma once

#include "store/catalogue/StoredApplications.h"
#include "store/engine/Database.h"
#include "util/InstallSettings.h"
#include "util/InstallationPlaces.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velarin {

// What start-up chose and opened, and the state the main window's screens
// and the editor share while the program runs.
struct Session
{
    // Where the installation keeps its files, and the executable's base name.
    InstallationPlaces places;
    QString baseName = QStringLiteral("velarin");
    InstallSettings settings;

    // Chosen by the main window's load.
    QString ConfigFilePath;
    QString DatabaseFilePath;
    // The one connection; absent when no database file could be opened.
    std::optional<Database> AppDatabase;
    // The key of a local database file protected by the user's password;
    // absent for the installation's shared key and for a server.
    std::optional<DatabaseKey> fileKey;
    // The user cancelled the password of a protected database at start: the
    // program ends without an error.
    bool passwordCancelled = false;

    // The applicant whose forms are listed and edited.
    qint32 CurrentUserID = 0;
    QString ApplicantLastName;
    QString ApplicantFirstName;
    QString ApplicantMiddleName;
    // How the next opened stored form is used: "NEW", "EDIT" or empty.
    QString OpenMode;
    // The open form has edits not yet saved.
    bool unsavedChanges = false;
    // The stored copy the editor's application was opened from or last
    // saved as; empty for a new application. Saving over its title after
    // someone else saved it again asks first.
    std::optional<StoredCopy> editedCopy;

    bool hasDatabase() const { return AppDatabase.has_value(); }
    Database& db() { return *AppDatabase; }
    // The installation's shared key, which a file without a password of the
    // user's is encrypted with.
    DatabaseKey sharedKey() const { return DatabaseKey(settings.databasePassword); }
    // The key of the local database file (and of its backups).
    DatabaseKey databaseKey() const { return fileKey ? *fileKey : sharedKey(); }
};

} // namespace velarin
