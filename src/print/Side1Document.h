#pragma once

#include "store/cls8710.h"

#include <QString>

#include <functional>

class QWidget;

namespace velarin {

// The side-1 steps behind "Generate Side 1": replace "Last8710.pdf" in the
// program folder with side 1 of the given record and hand it to the user's
// document viewer.
class Side1Document
{
public:
    // Deletes one file; true when it is gone. Injected by tests.
    using RemoveFile = std::function<bool(const QString&)>;

    explicit Side1Document(QString programDir, RemoveFile removeFile = {});

    static QString fileName() { return QStringLiteral("Last8710.pdf"); }
    // <program folder>/Last8710.pdf
    QString path() const;

    // 1. Deletes the previous document. While it still exists (a viewer
    //    holds it open) the user is asked to close it: OK tries again,
    //    Cancel gives up and nothing more happens.
    // 2. Writes side 1 of `record` there (today's date beside the signature
    //    when `signatureDate`). When that fails the user is told why and
    //    nothing is opened.
    // 3. Asks the file-opening service to open it.
    // Returns whether the document was written and handed to the service.
    // Shows its messages over `parent`; never throws.
    bool generate(cls8710 record, bool signatureDate, QWidget* parent = nullptr) const;

    // The question shown while the previous document cannot be deleted.
    static QString lockedMessage();

private:
    QString m_programDir;
    RemoveFile m_removeFile;
};

} // namespace velarin
