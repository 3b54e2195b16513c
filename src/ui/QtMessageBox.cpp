#include "ui/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace velarin {

namespace {

QMessageBox::StandardButton standard(MessageBox::Button b)
{
    switch (b) {
    case MessageBox::Ok: return QMessageBox::Ok;
    case MessageBox::Cancel: return QMessageBox::Cancel;
    case MessageBox::Yes: return QMessageBox::Yes;
    case MessageBox::No: return QMessageBox::No;
    case MessageBox::NoButton: break;
    }
    return QMessageBox::NoButton;
}

} // namespace

MessageBox::Button QtMessageBox::ask(QWidget* parent, const Request& request)
{
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    // Names and titles typed by the user are shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    switch (request.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    const Buttons offered = request.buttons ? request.buttons | request.escape : Buttons(Ok);
    QMessageBox::StandardButtons buttons;
    for (Button b : {Ok, Cancel, Yes, No})
        if (offered.testFlag(b))
            buttons |= standard(b);
    box.setStandardButtons(buttons);
    // Escape and the close box give the question's safe answer. Left to
    // itself, QMessageBox would take No for them on a Yes/No question.
    const Button safe = offered.testFlag(request.escape) && request.escape != NoButton ? request.escape : Ok;
    if (QAbstractButton* escape = box.button(standard(safe)))
        box.setEscapeButton(escape);
    // A message box shows the normal pointer even while the caller shows the
    // hourglass.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    for (Button b : {Ok, Cancel, Yes, No})
        if (offered.testFlag(b) && box.clickedButton() == box.button(standard(b)))
            return b;
    // Closed some other way (the window closed under it): the safe answer.
    return safe;
}

} // namespace velarin
