#pragma once

#include <QFont>
#include <QString>

namespace velarin {

// The faces printed documents use. The program carries Liberation Sans and
// Liberation Sans Narrow (metric twins of Arial and Arial Narrow) in its
// resources, so a page looks the same on every machine.
namespace PrintFonts {

// Registers the four Liberation faces from the resources (once; later calls
// do nothing). Throws PrintError when one of them cannot be registered: a
// PDF written without a usable face would carry no text at all.
void ensureLoaded();

// The family that stands in for a face named by a template ("Arial" →
// "Liberation Sans", "Arial Narrow" → "Liberation Sans Narrow"); other names
// are returned unchanged.
QString family(const QString& face);

// The font for a face, size in points and weight, with hinting off so that
// widths do not depend on the machine's font settings.
QFont font(const QString& face, double pointSize, bool bold);

} // namespace PrintFonts

} // namespace velarin
