#include "support/EditorInput.h"

#include "ui/editor/DateBox.h"
#include "ui/editor/Editor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

namespace velarin::test::EditorInput {

void reveal(Editor& editor, QWidget* w)
{
    for (int i = 0; i < editor.count(); ++i)
        if (editor.widget(i)->isAncestorOf(w))
            editor.setCurrentIndex(i);
    QTabWidget* hours = editor.controls().SSTab2;
    for (int i = 0; i < hours->count(); ++i)
        if (hours->widget(i)->isAncestorOf(w))
            hours->setCurrentIndex(i);
}

void type(Editor& editor, QWidget* w, const QString& text)
{
    reveal(editor, w);
    QWidget* target = w;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        target = combo->lineEdit();
    target->setFocus();
    // Typing goes on at the end of what the box holds; an empty date box is
    // typed from its first position.
    if (auto* date = qobject_cast<DateBox*>(target); date && date->dateText().isEmpty())
        date->setCursorPosition(0);
    else if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->end(false);
    QTest::keyClicks(target, text);
}

void erase(Editor& editor, QWidget* w)
{
    reveal(editor, w);
    QWidget* target = w;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        target = combo->lineEdit();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
}

void click(Editor& editor, QAbstractButton* b)
{
    reveal(editor, b);
    if (!b->isVisible() || !b->isEnabled())
        throw std::runtime_error("the user cannot click " + b->objectName().toStdString());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

void pickNext(Editor& editor, QComboBox* combo)
{
    reveal(editor, combo);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace velarin::test::EditorInput
