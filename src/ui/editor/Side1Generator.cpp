#include "ui/editor/Side1Generator.h"

#include "ui/platform/DocumentOpener.h"
#include "ui/platform/MessageBox.h"

namespace velarin {

Side1Generator::Side1Generator(QString programDir, Side1Document::LockedCheck isLocked)
    : m_document(std::move(programDir), std::move(isLocked))
{
}

QString Side1Generator::lockedMessage()
{
    return QStringLiteral("Attempts to build the current 8710-1 form into Adobe Acrobat (.PDF) format cannot ") +
           QStringLiteral("continue until the previous 8710-1 temporary file is deleted.  Attempts to delete this "
                          "temporary ") +
           QStringLiteral("file have been unsuccessful--most likely because you have the previous 8710-1 form open "
                          "in Adobe ") +
           QStringLiteral("Acrobat reader.  Please close the previous 8710-1 document and click 'Ok' to try again to "
                          "make the current 8710-1.");
}

QString Side1Generator::failureMessage(const QString& reason)
{
    return QStringLiteral("Side 1 of the form could not be made into a PDF document.\n\n") + reason;
}

bool Side1Generator::generate(cls8710 record, bool signatureDate, QWidget* parent) const
{
    while (m_document.previousLocked()) {
        const auto answer = MessageBox::question(parent, MessageBox::Icon::Information, lockedMessage(),
                                                 MessageBox::Ok | MessageBox::Cancel, MessageBox::Cancel);
        if (answer != MessageBox::Ok)
            return false;
    }
    if (const std::optional<QString> failure = m_document.write(std::move(record), signatureDate)) {
        MessageBox::show(parent, MessageBox::Icon::Critical, failureMessage(*failure));
        return false;
    }
    DocumentOpener::instance().open(m_document.path());
    return true;
}

} // namespace velarin
