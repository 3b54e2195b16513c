#pragma once

#include <QList>
#include <QString>

namespace velarin::test {

// The data fields of side 1 as the form places them, written out here
// independently of the program's template so that tests can hold the page
// against the form. Positions in twips, Detail band.
namespace Side1Layout {

struct Mark
{
    QString name;
    int left, top;
    int box;        // side of the check box; 0: the mark sits on a blank
    QString member; // record member that shows it ("Nationality": the USA test)
    bool negated;   // shown when the member is false
};

struct Field
{
    QString name;
    int left, top, width, height;
    char align; // 'l', 'c', 'r'
    // Record member shown; "name" (item A composed) and "signature" (today's
    // date on request) are composed by the fill.
    QString member;
};

const QList<Mark>& marks();              // 46
const QList<Field>& textFields();        // 40
const QList<Field>& hoursCells();        // 76, at their stored Tops
const Field& field(const QString& name); // a text field or hours cell

// Levelling: first cell, cells given its Top, resulting Top.
struct LevelGroup
{
    QString first;
    QStringList others;
    int top;
};
const QList<LevelGroup>& levelGroups();

// The seven Yes/No (or Male/Female, USA/Other) pairs.
const QList<QPair<QString, QString>>& pairs();

} // namespace Side1Layout

} // namespace velarin::test
