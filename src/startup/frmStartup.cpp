#include "startup/frmStartup.h"

#include "ui/widgets/UiFonts.h"
#include "ui/widgets/CenterOnScreen.h"
#include "ui/platform/MessageBox.h"
#include "util/Twips.h"

#include <QLabel>
#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace velarin {

frmStartup::frmStartup(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmStartup"));
    setWindowTitle(MessageBox::defaultCaption());
    setFixedSize(twipsSize(1800, 690));

    m_label = new QLabel(QStringLiteral("Loading ..."), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFont(UiFonts::arial(11.25, true, true));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
    m_label->setPalette(pal);
    m_label->setGeometry(twipsRect(300, 210, 1200, 285));

    CenterOnScreen(this);
}

void frmStartup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // The fixed single border.
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmStartup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs once the window is on screen, from the event loop.
    QTimer::singleShot(0, this, &frmStartup::activate);
}

void frmStartup::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        QTimer::singleShot(0, this, &frmStartup::activate);
}

void frmStartup::activate()
{
    if (m_activated)
        return;
    m_activated = true;
    repaint();
    emit firstActivated();
}

} // namespace velarin
