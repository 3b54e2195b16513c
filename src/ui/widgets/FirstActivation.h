#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace velarin {

// Runs an action once at the first activation of a window: the first time it
// is shown or becomes the active window, whichever comes first. The window is
// repainted first, so that it is on screen while the action runs; the action
// runs from the event loop, after the event that triggered it. Later
// activations do nothing.
class FirstActivation : public QObject
{
public:
    FirstActivation(QWidget* window, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    QWidget* m_window;
    std::function<void()> m_action;
    bool m_ran = false;
};

} // namespace velarin
