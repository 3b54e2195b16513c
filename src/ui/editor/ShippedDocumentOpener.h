#pragma once

#include <QString>

class QWidget;

namespace velarin {

class ShippedDocument;

// The editor's way into the documents shipped beside the program ("Generate
// Side &2" and the instructions link).
class ShippedDocumentOpener
{
public:
    explicit ShippedDocumentOpener(QString programDir);

    // Hands `document` to the file-opening service when the file is there;
    // otherwise shows missingMessage (error icon) over `parent`. Returns
    // whether the file was there.
    bool open(const ShippedDocument& document, QWidget* parent = nullptr) const;

    // The error shown when the file is not where it should be: the full path
    // stands on a line of its own between two blank lines.
    static QString missingMessage(const ShippedDocument& document, const QString& path);

private:
    QString m_programDir;
};

} // namespace velarin
