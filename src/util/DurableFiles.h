#pragma once

#include <QString>

namespace velarin {

// File operations whose result survives a power cut once they return: the
// data of a file and the entries of a folder are flushed to the disk. Each
// returns an empty string on success, otherwise the system's reason.
namespace DurableFiles {

// Flushes the file's data to the disk.
QString syncFile(const QString& path);
// Flushes the folder's entries (names created, renamed or removed).
QString syncFolder(const QString& path);
// Gives `from` the name `to` in one step, replacing a file of that name.
// Both must be in the same folder (or file system).
QString rename(const QString& from, const QString& to);
// Makes `to` a second name of the file `from` (a hard link); fails where the
// file system has no hard links.
QString link(const QString& from, const QString& to);
// Copies the ordinary file `from` to a new file `to` (which must not exist),
// readable and writable by its owner only whatever the umask, and flushes
// it. Removes what it wrote when it fails.
QString copy(const QString& from, const QString& to);
// Creates the folder `path` (its parent exists), open to its owner only
// (0700) whatever the umask, and flushes the parent's entries.
QString makeFolder(const QString& path);

} // namespace DurableFiles

} // namespace velarin
