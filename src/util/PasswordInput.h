#pragma once

#include <QString>

namespace velarin {

// A password for a command-line tool: typed at the terminal without echo, or
// read from a file the user names (its first line). Never from the command
// line itself or the environment, which other users and logs can see.
namespace PasswordInput {

// Asks `prompt` on the controlling terminal (/dev/tty) and reads one line
// with echo off. Sets `error` and returns an empty string when there is no
// terminal.
QString fromTerminal(const QString& prompt, QString* error);

// The first line of `file` (without its line end). Sets `error` when the
// file cannot be read or is empty.
QString fromFile(const QString& file, QString* error);

// From `file` when one is named, otherwise asked `prompt` at the terminal.
QString read(const QString& file, const QString& prompt, QString* error);

} // namespace PasswordInput

} // namespace velarin
