#include "ui/editor/DateBox.h"

#include "record/cls8710.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace velarin {

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    connect(this, &QLineEdit::textEdited, this, &DateBox::edited);
    // The mark goes as soon as the text is a date again, or empty.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_showsNotADate && !holdsNotADate())
            showNotADate(false);
    });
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

// The text as shown keeps a blank ("_") where nothing is typed, so a partial
// entry is never read as a shorter date.
QDate DateBox::date() const { return DateBoxText::toDate(displayText()); }

void DateBox::clearDate() { setText(QString()); }

bool DateBox::holdsNotADate() const { return !dateText().isEmpty() && !hasValidDate(); }

QString DateBox::notADateHint()
{
    return QStringLiteral("This is not a date. Type the month, day and year, for example 03/15/1990 or 3/15/1990, "
                          "or clear the box to leave the date out.");
}

void DateBox::showNotADate(bool shown)
{
    m_showsNotADate = shown;
    setStyleSheet(shown ? QStringLiteral("QLineEdit { border: 2px solid #C00000; background: #FFF0F0; }") : QString());
    setToolTip(shown ? notADateHint() : QString());
}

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

void DateBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu opening over the box does not leave it.
    if (event->reason() != Qt::PopupFocusReason)
        showNotADate(holdsNotADate());
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (event->text() == QLatin1String("/") || event->text() == QLatin1String("-")) {
        typeSeparator();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteDate();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &DateBox::pasteDate);
    }
    menu->exec(event->globalPos());
    delete menu;
}

void DateBox::typeSeparator()
{
    if (isReadOnly())
        return;
    const DateBoxText::SeparatorStep step = DateBoxText::typeSeparator(displayText(), cursorPosition());
    if (step.from >= 0) {
        setSelection(step.from, int(step.digits.size()));
        insert(step.digits);
    }
    setCursorPosition(step.cursor);
}

void DateBox::pasteDate()
{
    if (isReadOnly())
        return;
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    const QDate pasted = DateBoxText::toDate(text);
    if (pasted.isValid()) {
        selectAll();
        insert(pasted.toString(QStringLiteral("MMddyyyy")));
        return;
    }
    // Anything else goes in as if typed, from the start of the box, so that
    // what the box then holds is what the same keys would have given.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return;
    selectAll();
    del();
    setCursorPosition(0);
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            insert(QString(c));
        else if (c == u'/' || c == u'-')
            typeSeparator();
    }
}

} // namespace velarin
