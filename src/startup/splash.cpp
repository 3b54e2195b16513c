#include "startup/splash.h"

#include "ui/platform/MessageBox.h"
#include "ui/widgets/Artwork.h"
#include "ui/widgets/CenterOnScreen.h"
#include "ui/widgets/FirstActivation.h"
#include "util/Twips.h"

#include <QPainter>
#include <QTimer>

namespace velarin {

splash::splash(std::function<bool()> loadMainWindow, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_loadMainWindow(std::move(loadMainWindow))
{
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(MessageBox::defaultCaption());
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(twipsSize(6600, 4935));
    m_picture = Artwork::splash();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(Interval);
    connect(Timer1, &QTimer::timeout, this, &splash::Timer1_Timer);
    Timer1->start();

    CenterOnScreen(this);
    new FirstActivation(this, [this] { activate(); });
}

bool splash::run()
{
    show();
    // The first activation may already have run, and ended the splash, while
    // the window was being shown.
    if (!m_ended)
        m_loop.exec();
    return m_loaded;
}

void splash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(0, 0, m_picture);
}

void splash::showEvent(QShowEvent* event)
{
    if (!m_sinceShown.isValid())
        m_sinceShown.start();
    QWidget::showEvent(event);
}

void splash::activate()
{
    m_loaded = m_loadMainWindow ? m_loadMainWindow() : true;
    m_loadRan = true;
    if (!m_loaded)
        end();
}

void splash::Timer1_Timer()
{
    if (!m_loadRan || !m_sinceShown.isValid())
        return; // the timer keeps running; a later tick ends the splash
    const qint64 elapsed = m_sinceShown.elapsed();
    if (elapsed < Interval) {
        // A timer may fire a little early; the splash stays its full time.
        Timer1->start(int(Interval - elapsed));
        return;
    }
    end();
}

void splash::end()
{
    Timer1->stop();
    m_ended = true;
    hide();
    m_loop.quit();
}

} // namespace velarin
