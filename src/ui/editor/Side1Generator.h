#pragma once

#include "print/Side1Document.h"

#include <QString>

class QWidget;

namespace velarin {

// The "Generate Side &1" button of the editor: replaces "Last8710.pdf" in the
// program folder with side 1 of a record and hands it to the user's document
// viewer, asking the user to close the previous document while a viewer
// holds it open.
class Side1Generator
{
public:
    explicit Side1Generator(QString programDir, Side1Document::LockedCheck isLocked = {});

    // The whole click. While the previous document cannot be replaced the
    // user is asked to close it: OK tries again, Cancel, Escape and the close box
    // give up and nothing more happens. When writing fails the user is told
    // why and nothing is opened. Returns whether the document was written and
    // handed to the file-opening service. Messages appear over `parent`.
    // Never throws.
    bool generate(cls8710 record, bool signatureDate, QWidget* parent = nullptr) const;

    QString path() const { return m_document.path(); }

    // The question shown while the previous document cannot be replaced.
    static QString lockedMessage();
    // The error shown when the document could not be written.
    static QString failureMessage(const QString& reason);

private:
    Side1Document m_document;
};

} // namespace velarin
