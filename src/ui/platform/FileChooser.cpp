#include "ui/platform/FileChooser.h"

namespace velarin {

namespace {

class CancellingFileChooser final : public FileChooser
{
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
};

CancellingFileChooser g_fallback;
FileChooser* g_instance = nullptr;

} // namespace

void FileChooser::setInstance(FileChooser* instance) { g_instance = instance; }

FileChooser& FileChooser::instance() { return g_instance ? *g_instance : g_fallback; }

} // namespace velarin
