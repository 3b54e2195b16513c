#pragma once

#include "util/Twips.h"

#include <QString>
#include <QWidget>

#include <utility>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace velarin {

// Makes the controls of the program's windows at places given in twips
// inside their parent. Every control that the program addresses gets its
// name as objectName.
namespace NamedControls {

// A control made as `Control(args..., parent)`, named `name`, at a place in
// twips.
template <typename Control, typename... Args>
Control* make(QWidget* parent, const QString& name, int left, int top, int width, int height, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(twipsRect(left, top, width, height));
    return control;
}

// The same at a point in twips; the control keeps the size it has.
template <typename Control, typename... Args>
Control* makeAt(QWidget* parent, const QString& name, int left, int top, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->move(twipsPoint(left, top));
    return control;
}

// Usual heights, in twips.
inline constexpr int TextHeight = 300;   // text and date boxes
inline constexpr int ComboHeight = 330;  // combo boxes
inline constexpr int ChoiceHeight = 285; // check boxes and options
inline constexpr int LineHeight = 210;   // one line of static text

// The form's name boxes (last, first, middle name) hold this many
// characters; the add-applicant dialog takes no more.
inline constexpr int NameLength = 30;

enum class TextStyle { Plain, Bold, Italic, DarkBlue, Heading };

// Static text; `wrap` lets it run over several lines of its box.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = LineHeight,
              TextStyle style = TextStyle::Plain, bool wrap = false);
// A frame without a caption.
QGroupBox* frame(QWidget* parent, const QString& name, int left, int top, int width, int height);
// A single-line text box limited to `maxLength` characters.
QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, int left, int top, int width,
                   int height = TextHeight);
// Puts `text` into a text box whole. A text longer than the box's own limit
// (one stored before the limit, or by another program) raises the limit to
// its length, so that nothing is cut on its way back into the record; an
// empty text returns the box to its own limit.
void putText(QLineEdit* box, const QString& text);
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                    int height = ChoiceHeight);
// An option of the exclusive group `group`, with id `id`.
QRadioButton* option(QWidget* parent, QButtonGroup* group, int id, const QString& name, const QString& text, int left,
                     int top, int width, int height = ChoiceHeight);
// An editable combo box: the user picks an entry or types any text; what is
// typed never becomes an entry.
QComboBox* comboBox(QWidget* parent, const QString& name, int left, int top, int width, int height = ComboHeight);

// The name of element `index` of a control array: "txtD(9)".
QString arrayName(const char* array, int index);

} // namespace NamedControls

} // namespace velarin
