#include "ui/widgets/CenterOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velarin {

void CenterOnScreen(QWidget* window)
{
    if (!window)
        return;
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QRect frame = window->frameGeometry();
    const int top = area.top() + (area.height() - frame.height()) / 2;
    const int left = area.left() + (area.width() - frame.width()) / 2;
    window->move(left, top);
}

} // namespace velarin
