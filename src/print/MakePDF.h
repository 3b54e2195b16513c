#pragma once

#include "print/FillForm.h"

#include <QString>

namespace velarin {

class cls8710;

// Resource path of the side-1 page template.
inline constexpr const char* kSide1Template = ":/data/side1.json";

// Writes side 1 of the form for `record` as a one-page PDF file at
// `FileName` (full path), replacing a file there: a fresh instance of the
// side-1 template, one portrait US Letter page, FillForm, lay-out, export,
// discard. `record.Nationality` ends up in its trimmed upper-case form.
// Throws PrintError with the reason when any step fails; no partial file is
// left behind.
void MakePDF(cls8710& record, const QString& FileName, const FillOptions& options = {});

} // namespace velarin
