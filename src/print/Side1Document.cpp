#include "print/Side1Document.h"

#include "print/MakePDF.h"
#include "print/PrintError.h"
#include "util/TextUtil.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace velarin {

Side1Document::Side1Document(QString programDir, RemoveFile removeFile)
    : m_programDir(std::move(programDir)), m_removeFile(std::move(removeFile))
{
    if (!m_removeFile)
        m_removeFile = [](const QString& file) { return QFile::remove(file); };
}

QString Side1Document::path() const { return JoinPath(m_programDir, fileName()); }

bool Side1Document::removePrevious() const
{
    const QString file = path();
    if (QFileInfo::exists(file))
        m_removeFile(file);
    return !QFileInfo::exists(file);
}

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
