#pragma once

#include <QFont>

namespace velarin {

// The faces of the program's windows. The windows were designed for Verdana
// and MS Sans Serif; the program draws them with faces that ship with it or
// with the system:
//   Verdana       -> DejaVu Sans (same wide, open shapes and similar widths)
//   MS Sans Serif -> Liberation Sans (compiled into the program)
//   Arial         -> Liberation Sans
namespace UiFonts {

// Registers the compiled-in faces once; every function below calls it.
void ensureLoaded();

QFont verdana(double pointSize, bool bold = false);
// The windows' default face (MS Sans Serif 8.25).
QFont plainSans(double pointSize = 8.25, bool bold = false);
QFont arial(double pointSize, bool bold = false, bool italic = false);

} // namespace UiFonts

} // namespace velarin
