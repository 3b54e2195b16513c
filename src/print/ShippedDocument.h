#pragma once

#include <QString>

namespace velarin {

// A PDF document delivered beside the program and only ever opened: side 2
// of the form, which carries no applicant data, and the FAA's instructions
// for filling out the form. Opening it, and telling the user when it is
// missing, is up to the window (ui/editor/ShippedDocumentOpener).
class ShippedDocument
{
public:
    static ShippedDocument side2();
    static ShippedDocument instructions();

    QString fileName() const { return m_fileName; }
    // What the user knows the file as: "second page", "instructions".
    QString title() const { return m_title; }
    // <program folder>/<file name>
    QString path(const QString& programDir) const;
    // Is the file where it should be?
    bool isPresent(const QString& programDir) const;

private:
    ShippedDocument(QString fileName, QString title);

    QString m_fileName;
    QString m_title;
};

} // namespace velarin
