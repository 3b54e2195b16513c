#pragma once

class QWidget;

namespace velarin {

struct EditorControls;

// Builders of the editor's eight tab pages. Each makes a page with its
// frames, static texts and controls at their places, in reading order (which
// is also the order the keyboard focus moves in), and records the controls
// in `c`. The pages are then handed to the tab control.
namespace EditorPages {

QWidget* buildIntro(EditorControls& c);
QWidget* buildPersonal(EditorControls& c);
QWidget* buildRating(EditorControls& c);
QWidget* buildPilotCert(EditorControls& c);
QWidget* buildMedical(EditorControls& c);
QWidget* buildBasis(EditorControls& c);
QWidget* buildFlightRecord(EditorControls& c);
QWidget* buildPrintSave(EditorControls& c);

} // namespace EditorPages

} // namespace velarin
