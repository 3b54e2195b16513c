#pragma once

#include <QString>

class QWidget;

namespace velarin {

// The dialog in which the user picks an existing file. The program installs
// a QFileDialog-backed instance (QtFileChooser); tests install one that
// answers from a queue and records where it was opened.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // Opens the dialog on `folder`, showing the files that match `filter`
    // (a QFileDialog name filter, e.g. "Backups (*.dat)"). Returns the chosen
    // file's path, or an empty string when the user cancelled.
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) = 0;

    // The installed instance; the caller keeps ownership. Null restores the
    // fallback, which cancels every dialog.
    static void setInstance(FileChooser* instance);
    static FileChooser& instance();
};

} // namespace velarin
