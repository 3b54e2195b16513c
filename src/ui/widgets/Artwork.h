#pragma once

#include <QIcon>
#include <QPixmap>

namespace velarin {

// The program's own pictures, drawn on request (they need a running
// QGuiApplication); callers keep what they need.
namespace Artwork {

// The main window's full-window background: sky, title and, at the place of
// the logo click area (150, 240; 1995 x 1515 twips), the logo.
QPixmap mainBackground();
// The background picture of the small dialogs (6420 x 4560 twips).
QPixmap dialogBackground();
// The splash window's picture, 440 x 330 pixels.
QPixmap splash();
// The application icon in several sizes.
QIcon appIcon();

// Where the logo sits in mainBackground(), in pixels.
QRect logoRect();

} // namespace Artwork

} // namespace velarin
