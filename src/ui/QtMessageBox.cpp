#include "ui/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace velarin {

namespace {

QMessageBox::Icon qtIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::None: return QMessageBox::NoIcon;
    case MessageBox::Icon::Information: return QMessageBox::Information;
    case MessageBox::Icon::Exclamation: return QMessageBox::Warning;
    case MessageBox::Icon::Critical: return QMessageBox::Critical;
    case MessageBox::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBox::Button QtMessageBox::ask(QWidget* parent, const Request& request)
{
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    box.setIcon(qtIcon(request.icon));
    QMessageBox::StandardButtons buttons;
    if (request.buttons.testFlag(Ok)) buttons |= QMessageBox::Ok;
    if (request.buttons.testFlag(Cancel)) buttons |= QMessageBox::Cancel;
    if (request.buttons.testFlag(Yes)) buttons |= QMessageBox::Yes;
    if (request.buttons.testFlag(No)) buttons |= QMessageBox::No;
    if (!buttons)
        buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    // A message box shows the normal pointer even while the caller shows the
    // hourglass.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (result) {
    case QMessageBox::Ok: return Ok;
    case QMessageBox::Cancel: return Cancel;
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    default: break;
    }
    // Closed with Escape or the close box: the "negative" answer offered.
    if (request.buttons.testFlag(Cancel)) return Cancel;
    if (request.buttons.testFlag(No)) return No;
    return Ok;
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
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    const int chosen = int(buttons.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : request.escapeChoice;
}

} // namespace velarin
