#include "startup/frmStartup.h"

#include "ui/platform/MessageBox.h"
#include "ui/widgets/CenterOnScreen.h"
#include "ui/widgets/FirstActivation.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/UiFonts.h"
#include "util/Twips.h"

#include <QLabel>
#include <QPainter>

namespace velarin {

frmStartup::frmStartup(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmStartup"));
    setWindowTitle(MessageBox::defaultCaption());
    setFixedSize(twipsSize(1800, 690));

    m_label =
        NamedControls::make<QLabel>(this, QStringLiteral("Label1"), 300, 210, 1200, 285, QStringLiteral("Loading ..."));
    m_label->setFont(UiFonts::arial(11.25, true, true));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
    m_label->setPalette(pal);

    CenterOnScreen(this);
    new FirstActivation(this, [this] { emit firstActivated(); });
}

void frmStartup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // The fixed single border.
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace velarin
