#pragma once

#include <QString>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace velarin {
class Editor;
}

namespace velarin::test {

// Acting on an editor as the user does: each helper first brings the
// control's tab (and hours tab) to the front.
namespace EditorInput {

// Brings the tab of `editor` holding `w` to the front.
void reveal(Editor& editor, QWidget* w);
// Types `text` into a text box, date box or combo box (key by key), after
// what the box holds; an empty date box is typed from its first position.
void type(Editor& editor, QWidget* w, const QString& text);
// Empties a text box the way the user does (select all, delete).
void erase(Editor& editor, QWidget* w);
// Clicks a check box, option or button with the mouse; throws when the user
// could not (hidden or disabled).
void click(Editor& editor, QAbstractButton* b);
// Picks the next entry of a combo box's list with the Down key.
void pickNext(Editor& editor, QComboBox* combo);

} // namespace EditorInput

} // namespace velarin::test
