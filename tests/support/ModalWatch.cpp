#include "support/ModalWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

namespace velarin::test::detail {

void watchModal(QObject* context, std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> act, int giveUpMs,
                bool closeLeftover)
{
    auto* timer = new QTimer(context);
    timer->setInterval(5);
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, since, giveUpMs, closeLeftover, wanted = std::move(wanted), act = std::move(act)] {
                         QWidget* w = QApplication::activeModalWidget();
                         if (!w || !w->isVisible() || !wanted(w)) {
                             if (since->elapsed() > giveUpMs) {
                                 timer->stop();
                                 timer->deleteLater();
                             }
                             return;
                         }
                         timer->stop();
                         timer->deleteLater();
                         act(w);
                         if (closeLeftover && QApplication::activeModalWidget() == w)
                             w->close();
                     });
    timer->start();
}

} // namespace velarin::test::detail
