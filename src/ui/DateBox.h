#pragma once

#include "ui/DateBoxText.h"

#include <QDate>
#include <QLineEdit>

namespace velarin {

// A masked date-entry box. The date shows and is typed as mm/dd/yyyy; the
// separators stand in the mask, so the user types only the eight digits.
// A box without a date shows the empty mask. EmptyDate (the record's "no
// date") shows as an empty box.
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);

    // The display format, as QDate::toString/fromString spell it.
    static QString format() { return DateBoxText::format(); }

    // Shows `date`; an invalid date or EmptyDate empties the box.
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

signals:
    // The user changed the box's text (typing, deleting, pasting).
    void edited();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace velarin
