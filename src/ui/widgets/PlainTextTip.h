#pragma once

#include <QString>

namespace velarin {

// A tooltip that shows `text` exactly as written: a name such as "<b>x</b>"
// shows its brackets and letters instead of being read as markup, and every
// blank and line break stays. Qt reads a tooltip that looks like markup as
// rich text, so the text goes in escaped.
QString PlainTextTip(const QString& text);

} // namespace velarin
