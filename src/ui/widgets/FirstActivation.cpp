#include "ui/widgets/FirstActivation.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace velarin {

FirstActivation::FirstActivation(QWidget* window, std::function<void()> action)
    : QObject(window), m_window(window), m_action(std::move(action))
{
    window->installEventFilter(this);
}

bool FirstActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && !m_ran) {
        const bool activated = event->type() == QEvent::Show || (event->type() == QEvent::ActivationChange &&
                                                                 m_window->isActiveWindow() && m_window->isVisible());
        if (activated)
            QTimer::singleShot(0, this, &FirstActivation::run);
    }
    return QObject::eventFilter(watched, event);
}

void FirstActivation::run()
{
    if (m_ran)
        return;
    m_ran = true;
    m_window->repaint();
    if (m_action)
        m_action();
}

} // namespace velarin
