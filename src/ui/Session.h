#pragma once

#include "store/catalogue/StoredApplications.h"
#include "store/engine/Database.h"
#include "util/InstallSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velarin {

// What start-up chose and opened, and the state the main window's screens
// and the editor share while the program runs.
struct Session
{
    // Where the program lives: the folder of the executable and its base name.
    QString programDir;
    QString baseName = QStringLiteral("velarin");
    InstallSettings settings;

    // Chosen by the main window's load.
    QString ConfigFilePath;
    QString DatabaseFilePath;
    // The one connection; absent when no database file could be opened.
    std::optional<Database> AppDatabase;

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
};

} // namespace velarin
