#pragma once

#include "util/DateBoxText.h"

#include <QDate>
#include <QLineEdit>

namespace velarin {

// A masked date-entry box. The date shows as mm/dd/yyyy; the user types the
// eight digits, or writes the date as people do ("3/15/1990", "12-1-2001"):
// a separator after a one-digit month or day gives it its leading zero. A
// box without a date shows the empty mask. A box that gets the focus with
// something in it has all of it selected, so that a date typed over it
// replaces it. A box left holding something that is not a date (partial, or
// not on the calendar) says so with its frame and tooltip.
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);

    // The display format, as QDate::toString/fromString spell it.
    static QString format() { return DateBoxText::format(); }

    // Shows `date`; an invalid date (no date) empties the box.
    void setDate(const QDate& date);
    // What the box holds: the digits typed so far with the separators,
    // empty when nothing is typed.
    QString dateText() const;
    // Does the box hold a complete, real calendar date?
    bool hasValidDate() const;
    // The date the box holds; invalid unless hasValidDate().
    QDate date() const;
    // Empties the box.
    void clearDate();
    // Does the box hold something that is not a date: part of one, or one
    // that is not on the calendar? An empty box holds no date, which is not
    // this.
    bool holdsNotADate() const;
    // Does the box show that it holds something that is not a date? It does
    // from the moment the user leaves it so until its text is a date again
    // or empty.
    bool showsNotADate() const { return m_showsNotADate; }
    // The tooltip of such a box.
    static QString notADateHint();

signals:
    // The user changed the box's text (typing, deleting, pasting).
    void edited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void typeSeparator();
    // A date pasted whole goes in as that date; anything else as if its
    // digits and separators were typed.
    void pasteDate();
    void showNotADate(bool shown);

    bool m_showsNotADate = false;
};

} // namespace velarin
