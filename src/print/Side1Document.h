#pragma once

#include "record/cls8710.h"

#include <QString>

#include <functional>
#include <optional>

namespace velarin {

// Side 1 of a record as the document "Last8710.pdf" in the program folder,
// made anew for each "Generate Side 1". The new document is written beside
// the previous one and takes its name in one step, so the previous one is
// never deleted first; what to ask or tell the user on the way is up to the
// window (ui/editor/Side1Generator).
class Side1Document
{
public:
    // Whether the document at a path cannot be replaced now. Injected by
    // tests; by default, when something other than a file (a folder) holds
    // the name.
    using LockedCheck = std::function<bool(const QString&)>;

    explicit Side1Document(QString programDir, LockedCheck isLocked = {});

    static QString fileName() { return QStringLiteral("Last8710.pdf"); }
    // <program folder>/Last8710.pdf
    QString path() const;

    // Does a previous document stand in the way of the new one? Nothing is
    // deleted: the new document replaces it when written.
    bool previousLocked() const;

    // Writes side 1 of `record` to path() (today's date beside the signature
    // when `signatureDate`). Returns why it failed, in words for the user, or
    // nothing when the document was written. Never throws.
    std::optional<QString> write(cls8710 record, bool signatureDate) const;

private:
    QString m_programDir;
    LockedCheck m_isLocked;
};

} // namespace velarin
