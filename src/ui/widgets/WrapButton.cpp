#include "ui/widgets/WrapButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace velarin {

namespace {
constexpr int Margin = 4, VMargin = 3;
constexpr int TextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
} // namespace

WrapButton::WrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    QSizePolicy p = sizePolicy();
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

QRect WrapButton::captionRect(const QRect& buttonRect) const
{
    return buttonRect.adjusted(Margin, VMargin, -Margin, -VMargin);
}

QSize WrapButton::sizeHint() const { return QPushButton::sizeHint(); }

QSize WrapButton::minimumSizeHint() const
{
    // The longest single word decides the narrowest usable width.
    int widest = 0;
    for (const QString& word : text().split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(QString(word).remove(u'&')));
    const int w = widest + 2 * Margin + 4;
    return {w, heightForWidth(w)};
}

int WrapButton::heightForWidth(int width) const
{
    const QRect r = fontMetrics().boundingRect(captionRect(QRect(0, 0, width, 10000)), TextFlags, text());
    return r.height() + 2 * VMargin;
}

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    QRect textRect = captionRect(rect());
    if (isDown() || isChecked())
        textRect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    int flags = TextFlags;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    p.drawItemText(textRect, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

} // namespace velarin
