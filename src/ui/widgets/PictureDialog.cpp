#include "ui/widgets/PictureDialog.h"

#include "ui/platform/MessageBox.h"
#include "ui/widgets/CenterOnScreen.h"
#include "ui/widgets/NamedControls.h"
#include "ui/widgets/UiFonts.h"
#include "util/Twips.h"

#include <QLabel>
#include <QPainter>

namespace velarin {

PictureDialog::PictureDialog(QWidget* parent, const QPixmap& background, int widthTwips, int heightTwips)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_background(background)
{
    setModal(true);
    setWindowTitle(MessageBox::defaultCaption());
    setFont(UiFonts::plainSans());
    setFixedSize(twipsSize(widthTwips, heightTwips));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

QLabel* PictureDialog::addHelpBox(int left, int top, int width, int height, const QString& text)
{
    auto* box = NamedControls::make<QWidget>(this, QString(), left, top, width, height);
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    pal.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(pal);
    auto* label = new QLabel(text, box);
    label->setFont(UiFonts::verdana(8.25));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(box->rect().adjusted(twips(120), twips(90), -twips(120), -twips(60)));
    return label;
}

QLabel* PictureDialog::addLabel(const QString& text, int left, int top, int width, int height)
{
    auto* label = NamedControls::make<QLabel>(this, QString(), left, top, width, height, text);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void PictureDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
}

void PictureDialog::showEvent(QShowEvent* event)
{
    if (!m_centred) {
        m_centred = true;
        CenterOnScreen(this);
    }
    QDialog::showEvent(event);
}

} // namespace velarin
