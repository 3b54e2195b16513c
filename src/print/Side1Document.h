#pragma once

#include "record/cls8710.h"

#include <QString>

#include <functional>
#include <optional>

namespace velarin {

// Side 1 of a record as the document "Last8710.pdf" in the program folder,
// made anew for each "Generate Side 1". It removes the previous document and
// writes the new one; what to ask or tell the user on the way is up to the
// window (ui/editor/Side1Generator).
class Side1Document
{
public:
    // Deletes one file; true when it is gone. Injected by tests.
    using RemoveFile = std::function<bool(const QString&)>;

    explicit Side1Document(QString programDir, RemoveFile removeFile = {});

    static QString fileName() { return QStringLiteral("Last8710.pdf"); }
    // <program folder>/Last8710.pdf
    QString path() const;

    // Deletes the previous document when there is one. Returns whether none
    // is left: a document that a viewer holds open may stay.
    bool removePrevious() const;

    // Writes side 1 of `record` to path() (today's date beside the signature
    // when `signatureDate`). Returns why it failed, in words for the user, or
    // nothing when the document was written. Never throws.
    std::optional<QString> write(cls8710 record, bool signatureDate) const;

private:
    QString m_programDir;
    RemoveFile m_removeFile;
};

} // namespace velarin
