#pragma once

#include <QString>

class QWidget;

namespace velarin {

// A PDF document delivered beside the program and only ever opened: side 2
// of the form, which carries no applicant data, and the FAA's instructions
// for filling out the form.
class ShippedDocument
{
public:
    static ShippedDocument side2();
    static ShippedDocument instructions();

    QString fileName() const { return m_fileName; }
    // <program folder>/<file name>
    QString path(const QString& programDir) const;
    // The error shown when the file is not where it should be: the full path
    // stands on a line of its own between two blank lines.
    QString missingMessage(const QString& path) const;

    // Hands the document to the file-opening service when the file exists;
    // otherwise shows missingMessage (error icon) over `parent`. Returns
    // whether the file was there.
    bool open(const QString& programDir, QWidget* parent = nullptr) const;

private:
    ShippedDocument(QString fileName, QString missingLead);

    QString m_fileName;
    QString m_missingLead;
};

} // namespace velarin
