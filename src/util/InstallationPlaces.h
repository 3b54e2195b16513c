#pragma once

#include <QByteArray>
#include <QString>

namespace velarin {

// Where this installation keeps its files. A program folder that holds the
// installation settings ("installation.cfg") keeps everything beside the
// program: the settings, the configuration file, the database file,
// "Last8710.pdf" and the shipped documents. A program folder without them
// belongs to the system (the installed package): each user's own places
// hold that user's files instead.
//   - installation settings: <config home>/velarin/installation.cfg, written
//     at the first start with the shipped settings (the local file); when
//     the user has none, the system-wide <system folder>/installation.cfg,
//     which a school's administrator writes to name its server, is read in
//     place (never copied).
//   - the configuration file: in <config home>/velarin, beside the user's
//     installation settings.
//   - the database file, its backups and "Last8710.pdf": <data home>/velarin,
//     a folder only its owner may enter.
//   - the shipped documents: <program folder>/../share/velarin.
class InstallationPlaces
{
public:
    // The roots of a user's places and of the system-wide settings.
    struct Roots
    {
        QString configHome;   // $XDG_CONFIG_HOME, ~/.config when unset
        QString dataHome;     // $XDG_DATA_HOME, ~/.local/share when unset
        QString systemFolder; // folder of the system-wide installation settings
    };
    // This user's roots (QStandardPaths) and /etc/velarin.
    static Roots standardRoots();

    // The places of the program in `programDir`.
    static InstallationPlaces find(const QString& programDir, const Roots& roots);
    // Everything in `programDir`, whatever it holds.
    static InstallationPlaces programFolder(const QString& programDir);

    // Whether everything is beside the program.
    bool inProgramFolder() const { return m_inProgramFolder; }
    QString programDir() const { return m_programDir; }
    // The installation settings file to read.
    QString settingsFile() const { return m_settingsFile; }
    // Whether settingsFile() is the user's own, still to be written by
    // prepare().
    bool writesUserSettings() const { return m_writesUserSettings; }
    // The folder the configuration file is chosen in.
    QString configDir() const { return m_configDir; }
    // The folder that holds the database file (first looked for there),
    // "Last8710.pdf" and, by default, the backups.
    QString dataDir() const { return m_dataDir; }
    // The folder of the documents shipped with the program.
    QString documentsDir() const { return m_documentsDir; }

    // Makes the user's places ready: the configuration and data folders
    // (private to their owner when created here) and, when
    // writesUserSettings(), the user's installation settings with
    // `shippedSettings` as their text, readable by their owner only; an
    // existing file is never replaced. Nothing to do for a program folder.
    // Returns an empty string, or what could not be made and why.
    QString prepare(const QByteArray& shippedSettings) const;

private:
    bool m_inProgramFolder = true;
    bool m_writesUserSettings = false;
    QString m_programDir;
    QString m_settingsFile;
    QString m_configDir;
    QString m_dataDir;
    QString m_documentsDir;
};

} // namespace velarin
