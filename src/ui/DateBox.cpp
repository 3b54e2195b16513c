#include "ui/DateBox.h"

#include "store/cls8710.h"

#include <QFocusEvent>
#include <QTimer>

namespace velarin {

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    connect(this, &QLineEdit::textEdited, this, &DateBox::edited);
}

void DateBox::setDate(const QDate& date)
{
    if (!date.isValid() || date == EmptyDate)
        clearDate();
    else
        setText(date.toString(format()));
}

QString DateBox::dateText() const
{
    // text() leaves out the mask's blanks; with nothing typed only the two
    // separators remain.
    const QString t = text();
    return t == QStringLiteral("//") ? QString() : t;
}

bool DateBox::hasValidDate() const { return date().isValid(); }

QDate DateBox::date() const { return DateBoxText::toDate(text()); }

void DateBox::clearDate() { setText(QString()); }

void DateBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // An empty box is typed from its first position, wherever it was clicked.
    if (dateText().isEmpty())
        QTimer::singleShot(0, this, [this] {
            if (dateText().isEmpty())
                setCursorPosition(0);
        });
}

} // namespace velarin
