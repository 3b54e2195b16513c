#include "ui/editor/ShippedDocumentOpener.h"

#include "print/ShippedDocument.h"
#include "ui/platform/DocumentOpener.h"
#include "ui/platform/MessageBox.h"

namespace velarin {

ShippedDocumentOpener::ShippedDocumentOpener(QString programDir) : m_programDir(std::move(programDir)) {}

QString ShippedDocumentOpener::missingMessage(const ShippedDocument& document, const QString& path)
{
    return QStringLiteral("Uh oh--something's gone wrong.  The ") + document.title() +
           QStringLiteral(" file, which should be at ") + QStringLiteral("\n\n") + path + QStringLiteral("\n\n") +
           QStringLiteral("could not be found.  Please re-install this program in order to recover this file.");
}

bool ShippedDocumentOpener::open(const ShippedDocument& document, QWidget* parent) const
{
    const QString file = document.path(m_programDir);
    if (!document.isPresent(m_programDir)) {
        MessageBox::show(parent, MessageBox::Icon::Critical, missingMessage(document, file));
        return false;
    }
    // The viewer runs on its own; whether it could be started is not shown.
    DocumentOpener::instance().open(file);
    return true;
}

} // namespace velarin
