#include "startup/splash.h"

#include "ui/Artwork.h"
#include "util/CenterOnScreen.h"
#include "util/MessageBox.h"
#include "util/Twips.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace velarin {

splash::splash(std::function<bool()> loadMainWindow, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_loadMainWindow(std::move(loadMainWindow))
{
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(MessageBox::defaultCaption());
    setModal(true);
    setFixedSize(twipsSize(6600, 4935));
    m_picture = Artwork::splash();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(Interval);
    connect(Timer1, &QTimer::timeout, this, &splash::Timer1_Timer);
    m_sinceLoad.start();
    Timer1->start();

    CenterOnScreen(this);
}

void splash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(0, 0, m_picture);
}

void splash::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, &splash::activate);
}

void splash::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        QTimer::singleShot(0, this, &splash::activate);
}

void splash::activate()
{
    if (m_activated)
        return;
    m_activated = true;
    repaint();
    const bool loaded = m_loadMainWindow ? m_loadMainWindow() : true;
    m_loadRan = true;
    if (!loaded) {
        Timer1->stop();
        reject();
    }
}

void splash::Timer1_Timer()
{
    if (!m_loadRan)
        return; // the timer keeps running; a later tick closes the splash
    const qint64 elapsed = m_sinceLoad.elapsed();
    if (elapsed < Interval) {
        // A timer may fire a little early; the splash stays its full time.
        Timer1->start(int(Interval - elapsed));
        return;
    }
    Timer1->stop();
    accept();
}

} // namespace velarin
