#pragma once

#include <QString>

namespace velarin {

// The operating system's file-opening service: hands a document path or a web
// address to the user's viewer or browser and returns at once. The program
// installs a QDesktopServices-backed instance (DesktopDocumentOpener);
// tests install one that records what was asked.
class DocumentOpener
{
public:
    virtual ~DocumentOpener() = default;
    // `target` is a local file path or an absolute web address. The result
    // says whether the service accepted it; callers may ignore it.
    virtual bool open(const QString& target) = 0;

    static void setInstance(DocumentOpener* instance);
    static DocumentOpener& instance();
};

} // namespace velarin
