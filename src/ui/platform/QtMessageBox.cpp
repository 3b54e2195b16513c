#include "ui/platform/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace velarin {

namespace {

// Shows the box until it is answered. A message box shows the normal pointer
// even while the caller shows the hourglass.
void execWithPointer(QMessageBox& box)
{
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
}

QMessageBox::StandardButton standard(MessageBox::Button b)
{
    switch (b) {
    case MessageBox::Ok:
        return QMessageBox::Ok;
    case MessageBox::Cancel:
        return QMessageBox::Cancel;
    case MessageBox::Yes:
        return QMessageBox::Yes;
    case MessageBox::No:
        return QMessageBox::No;
    case MessageBox::NoButton:
        break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon qtIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::None:
        return QMessageBox::NoIcon;
    case MessageBox::Icon::Information:
        return QMessageBox::Information;
    case MessageBox::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageBox::Icon::Critical:
        return QMessageBox::Critical;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBox::Button QtMessageBox::ask(QWidget* parent, const Request& request)
{
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    // Names and titles typed by the user are shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setIcon(qtIcon(request.icon));
    const Buttons offered = request.buttons ? request.buttons | request.escape : Buttons(Ok);
    QMessageBox::StandardButtons buttons;
    for (Button b : {Ok, Cancel, Yes, No})
        if (offered.testFlag(b))
            buttons |= standard(b);
    box.setStandardButtons(buttons);
    // Escape and the close box give the question's safe answer. Left to
    // itself, QMessageBox would take No for them on a Yes/No question.
    const Button safe = offered.testFlag(request.escape) && request.escape != NoButton ? request.escape : Ok;
    if (QAbstractButton* escape = box.button(standard(safe))) {
        box.setEscapeButton(escape);
        if (request.enterGivesSafeAnswer)
            box.setDefaultButton(qobject_cast<QPushButton*>(escape));
    }
    execWithPointer(box);
    for (Button b : {Ok, Cancel, Yes, No})
        if (offered.testFlag(b) && box.clickedButton() == box.button(standard(b)))
            return b;
    // Closed some other way (the window closed under it): the safe answer.
    return safe;
}

int QtMessageBox::choose(QWidget* parent, const Request& request)
{
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setIcon(qtIcon(request.icon));
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < request.choices.size(); ++i) {
        // One role for all, so that the buttons stand in the order given.
        QPushButton* button = box.addButton(request.choices[i], QMessageBox::ActionRole);
        button->setObjectName(QStringLiteral("choice%1").arg(i));
        buttons.append(button);
    }
    if (auto* safe = qobject_cast<QPushButton*>(buttons.value(request.escapeChoice))) {
        box.setEscapeButton(safe);
        box.setDefaultButton(safe);
    }
    execWithPointer(box);
    const int chosen = int(buttons.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : request.escapeChoice;
}

} // namespace velarin
