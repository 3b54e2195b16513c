#pragma once

#include "ui/platform/DocumentOpener.h"

namespace velarin {

// Hands documents and web addresses to the desktop's default applications.
class DesktopDocumentOpener final : public DocumentOpener
{
public:
    bool open(const QString& target) override;
};

} // namespace velarin
