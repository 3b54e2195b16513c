#pragma once

#include <QString>

namespace velarin {

// Joins a directory and a file name with `separator` unless the directory
// already ends with it or the name already begins with it.
QString JoinPath(const QString& directory, const QString& name, const QString& separator = QStringLiteral("/"));

// The characters 0 to 9 of `text`, in order.
QString DigitsOnly(const QString& text);

// `text` with every single quote doubled.
QString FixQuotes(const QString& text);

// `text` without leading and trailing blanks, with every single quote doubled:
// the form a text value takes between single quotes in statement text.
QString SqlText(const QString& text);

// `text` without leading and trailing blanks (spaces only, as the stored data
// has always been trimmed).
QString TrimBlanks(const QString& text);

} // namespace velarin
