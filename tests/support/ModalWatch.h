#pragma once

#include <functional>

class QObject;
class QWidget;

namespace velarin::test {

// Runs `act` on the modal window as soon as one is open (a modal dialog or
// message box runs its own event loop, so the test acts from inside it).
// Gives up after about five seconds; whatever is still modal after `act` is
// closed, so that a test cannot hang.
void whenModal(QObject* context, std::function<void(QWidget*)> act, int triesLeft = 500);

} // namespace velarin::test
