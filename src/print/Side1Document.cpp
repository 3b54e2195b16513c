#include "print/Side1Document.h"

#include "print/MakePDF.h"
#include "print/PrintError.h"
#include "util/TextUtil.h"

#include <QFileInfo>

#include <exception>

namespace velarin {

Side1Document::Side1Document(QString programDir, LockedCheck isLocked)
    : m_programDir(std::move(programDir)), m_isLocked(std::move(isLocked))
{
    if (!m_isLocked)
        m_isLocked = [](const QString& file) {
            // The rename replaces a file (or a link) of that name, whoever
            // reads it; a folder it cannot replace.
            const QFileInfo info(file);
            return info.exists() && !info.isSymLink() && !info.isFile();
        };
}

QString Side1Document::path() const { return JoinPath(m_programDir, fileName()); }

bool Side1Document::previousLocked() const { return m_isLocked(path()); }

std::optional<QString> Side1Document::write(cls8710 record, bool signatureDate) const
{
    try {
        MakePDF(record, path(), FillOptions{signatureDate});
    } catch (const PrintError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
    return std::nullopt;
}

} // namespace velarin
