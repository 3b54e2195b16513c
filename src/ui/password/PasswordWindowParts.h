#pragma once

#include <QString>

class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace velarin {

// What the password windows (PasswordPrompt, NewPasswordDialog) share: the
// frame, the words at the top, the password boxes with their captions and
// the error line above the buttons.
namespace PasswordWindowParts {

// Names `window`, captions it, takes the help button off its title bar and
// gives it the column its parts go into, top to bottom.
QVBoxLayout* frame(QDialog* window, const QString& name, const QString& title);

// The words at the top of the column: plain text, wrapped, named "text",
// at least `width` pixels wide.
QLabel* addText(QDialog* window, QVBoxLayout* column, const QString& text, int width);

// A row of `form`: a password box (PasswordBox) named `name` and its
// caption, whose access key goes to the box.
QLineEdit* addBox(QDialog* window, QFormLayout* form, const QString& name, const QString& caption);

// The error line: plain text, wrapped, red, named "error", hidden until
// showError() gives it a text.
QLabel* addErrorLine(QDialog* window, QVBoxLayout* column);

// Shows `text` on the error line; an empty text hides it.
void showError(QLabel* line, const QString& text);

} // namespace PasswordWindowParts

} // namespace velarin
