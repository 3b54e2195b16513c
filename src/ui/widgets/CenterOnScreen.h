#pragma once

class QWidget;

namespace velarin {

// Moves `window` so that its outer frame is centred on its screen. A window
// larger than the screen overhangs both edges equally.
void CenterOnScreen(QWidget* window);

} // namespace velarin
