/*
 * Describes the two PDFs that ship beside the program by file name and user-facing title, and
 * finds them under a given program folder. Each factory takes its file name from the class that
 * writes that document, so both share one name.
 */
#include "print/ShippedDocument.h"

#include "print/InstructionsDocument.h"
#include "print/Side2Document.h"
#include "util/TextUtil.h"

#include <QFileInfo>

namespace velarin {

ShippedDocument::ShippedDocument(QString fileName, QString title)
    : m_fileName(std::move(fileName)), m_title(std::move(title))
{
}

ShippedDocument ShippedDocument::side2()
{
    return ShippedDocument(Side2Document::fileName(), QStringLiteral("second page"));
}

ShippedDocument ShippedDocument::instructions()
{
    return ShippedDocument(InstructionsDocument::fileName(), QStringLiteral("instructions"));
}

QString ShippedDocument::path(const QString& programDir) const { return JoinPath(programDir, m_fileName); }

// isFile is false both for a missing path and for a folder of that name.
bool ShippedDocument::isPresent(const QString& programDir) const { return QFileInfo(path(programDir)).isFile(); }

} // namespace velarin
