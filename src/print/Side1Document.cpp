#include "print/Side1Document.h"

#include "print/MakePDF.h"
#include "print/PrintError.h"
#include "util/DocumentOpener.h"
#include "util/MessageBox.h"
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

QString Side1Document::lockedMessage()
{
    return QStringLiteral("Attempts to build the current 8710-1 form into Adobe Acrobat (.PDF) format cannot ") +
           QStringLiteral("continue until the previous 8710-1 temporary file is deleted.  Attempts to delete this "
                          "temporary ") +
           QStringLiteral("file have been unsuccessful--most likely because you have the previous 8710-1 form open "
                          "in Adobe ") +
           QStringLiteral("Acrobat reader.  Please close the previous 8710-1 document and click 'Ok' to try again to "
                          "make the current 8710-1.");
}

bool Side1Document::generate(cls8710 record, bool signatureDate, QWidget* parent) const
{
    const QString file = path();
    if (QFileInfo::exists(file))
        m_removeFile(file);
    while (QFileInfo::exists(file)) {
        const auto answer = MessageBox::question(parent, MessageBox::Icon::Information, lockedMessage(),
                                                 MessageBox::Ok | MessageBox::Cancel, MessageBox::Cancel);
        if (answer != MessageBox::Ok)
            return false;
        m_removeFile(file);
    }

    QString failure;
    try {
        MakePDF(record, file, FillOptions{signatureDate});
    } catch (const PrintError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (!failure.isEmpty()) {
        MessageBox::show(parent, MessageBox::Icon::Critical,
                         QStringLiteral("Side 1 of the form could not be made into a PDF document.\n\n") + failure);
        return false;
    }
    DocumentOpener::instance().open(file);
    return true;
}

} // namespace velarin
