#pragma once

#include "ui/platform/FileChooser.h"

namespace velarin {

// Lets the user pick a file in a modal QFileDialog.
class QtFileChooser final : public FileChooser
{
public:
    QString openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override;
};

} // namespace velarin
