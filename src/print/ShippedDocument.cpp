#include "print/ShippedDocument.h"

#include "print/InstructionsDocument.h"
#include "print/Side2Document.h"
#include "util/DocumentOpener.h"
#include "util/MessageBox.h"
#include "util/TextUtil.h"

#include <QFileInfo>

namespace velarin {

ShippedDocument::ShippedDocument(QString fileName, QString missingLead)
    : m_fileName(std::move(fileName)), m_missingLead(std::move(missingLead))
{
}

ShippedDocument ShippedDocument::side2()
{
    return ShippedDocument(
        Side2Document::fileName(),
        QStringLiteral("Uh oh--something's gone wrong.  The second page file, which should be at "));
}

ShippedDocument ShippedDocument::instructions()
{
    return ShippedDocument(
        InstructionsDocument::fileName(),
        QStringLiteral("Uh oh--something's gone wrong.  The instructions file, which should be at "));
}

QString ShippedDocument::path(const QString& programDir) const { return JoinPath(programDir, m_fileName); }

QString ShippedDocument::missingMessage(const QString& path) const
{
    return m_missingLead + QStringLiteral("\n\n") + path + QStringLiteral("\n\n") +
           QStringLiteral("could not be found.  Please re-install this program in order to recover this file.");
}

bool ShippedDocument::open(const QString& programDir, QWidget* parent) const
{
    const QString file = path(programDir);
    if (!QFileInfo(file).isFile()) {
        MessageBox::show(parent, MessageBox::Icon::Critical, missingMessage(file));
        return false;
    }
    // The viewer runs on its own; whether it could be started is not shown.
    DocumentOpener::instance().open(file);
    return true;
}

} // namespace velarin
