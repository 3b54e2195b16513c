#include "support/ModalWatch.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace velarin::test {

void whenModal(QObject* context, std::function<void(QWidget*)> act, int triesLeft)
{
    QTimer::singleShot(10, context, [context, act = std::move(act), triesLeft]() mutable {
        if (QWidget* w = QApplication::activeModalWidget()) {
            act(w);
            if (QApplication::activeModalWidget() == w)
                w->close();
        } else if (triesLeft > 0) {
            whenModal(context, std::move(act), triesLeft - 1);
        }
    });
}

} // namespace velarin::test
