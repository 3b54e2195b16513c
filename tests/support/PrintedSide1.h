#pragma once

#include <QSet>
#include <QString>

namespace velarin::test {

class PdfPage;

// What a printed side 1 shows where the form places its fields
// (Side1Layout), read with poppler.

// The text printed in a text field or hours cell, its words joined by single
// blanks.
QString printed(const PdfPage& page, const QString& field);

// The names of the marks printed ("X" on the mark's place).
QSet<QString> shownMarks(const PdfPage& page);

} // namespace velarin::test
