#include "ui/widgets/NamedControls.h"

#include "ui/editor/DateBox.h"
#include "util/Twips.h"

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
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(twipsRect(left, top, width, height));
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
    auto* g = new QGroupBox(parent);
    g->setObjectName(name);
    g->setGeometry(twipsRect(left, top, width, height));
    return g;
}

QLineEdit* textBox(QWidget* parent, const QString& name, int maxLength, int left, int top, int width, int height)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setProperty(OwnLimit, maxLength);
    e->setGeometry(twipsRect(left, top, width, height));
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

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                    int height)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(twipsRect(left, top, width, height));
    return c;
}

QRadioButton* option(QWidget* parent, QButtonGroup* group, int id, const QString& name, const QString& text,
                     int left, int top, int width, int height)
{
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(name);
    o->setGeometry(twipsRect(left, top, width, height));
    group->addButton(o, id);
    return o;
}

QComboBox* comboBox(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->setGeometry(twipsRect(left, top, width, height));
    return c;
}

DateBox* dateBox(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* d = new DateBox(parent);
    d->setObjectName(name);
    d->setGeometry(twipsRect(left, top, width, height));
    return d;
}

QString arrayName(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(array)).arg(index);
}

} // namespace velarin::NamedControls
