#include "ui/widgets/NamedControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace velarin::NamedControls {

namespace {
// The property that keeps a text box's own character limit.
const char* const OwnLimit = "velarinOwnLimit";
} // namespace

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height, TextStyle style,
              bool wrap)
{
    auto* l = make<QLabel>(parent, QString(), left, top, width, height, text);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    QFont f = l->font();
    switch (style) {
    case TextStyle::Plain:
        break;
    case TextStyle::Bold:
        f.setBold(true);
        break;
    case TextStyle::Italic:
        f.setItalic(true);
        break;
    case TextStyle::Heading:
        f.setBold(true);
        f.setPixelSize(13);
        break;
    case TextStyle::DarkBlue: {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
        l->setPalette(p);
        break;
    }
    }
    l->setFont(f);
    return l;
}

QGroupBox* frame(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    return make<QGroupBox>(parent, name, left, top, width, height);
}

QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, int left, int top, int width, int height)
{
    auto* e = make<QLineEdit>(parent, name, left, top, width, height);
    e->setMaxLength(maxLength);
    e->setProperty(OwnLimit, maxLength);
    return e;
}

void putText(QLineEdit* box, const QString& text)
{
    QVariant own = box->property(OwnLimit);
    if (!own.isValid()) {
        own = box->maxLength();
        box->setProperty(OwnLimit, own);
    }
    box->setMaxLength(std::max(own.toInt(), int(text.size())));
    box->setText(text);
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    return make<QCheckBox>(parent, name, left, top, width, height, text);
}

QRadioButton* option(QWidget* parent, QButtonGroup* group, int id, const QString& name, const QString& text, int left,
                     int top, int width, int height)
{
    auto* o = make<QRadioButton>(parent, name, left, top, width, height, text);
    group->addButton(o, id);
    return o;
}

QComboBox* comboBox(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* c = make<QComboBox>(parent, name, left, top, width, height);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    return c;
}

QString arrayName(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(array)).arg(index);
}

} // namespace velarin::NamedControls
