#pragma once

#include <QWidget>

#include <functional>

class QObject;

namespace velarin::test {

// A modal dialog or message box runs its own event loop, so a test acts on
// it from inside that loop: a watch looks for the window every few
// milliseconds and runs the test's action on it once it shows.
namespace detail {
void watchModal(QObject* context, std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> act, int giveUpMs,
                bool closeLeftover);
} // namespace detail

// Runs `act` on the modal window as soon as one is open. Gives up after
// about five seconds; whatever is still modal after `act` is closed, so that
// a test cannot hang.
inline void whenModal(QObject* context, std::function<void(QWidget*)> act)
{
    detail::watchModal(
        context, [](QWidget*) { return true; }, std::move(act), 5000, true);
}

// Runs `act` on the next modal window of type T as soon as it is open. The
// action answers the window itself: the watch leaves it as the action left
// it, so a window that did not answer shows in the test. A watch that finds
// no such window within two seconds gives up, so that it cannot act on a
// later test's window.
template <typename T>
void onNextModal(QObject* context, std::function<void(T*)> act)
{
    detail::watchModal(
        context, [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
        [act = std::move(act)](QWidget* w) { act(qobject_cast<T*>(w)); }, 2000, false);
}

} // namespace velarin::test
