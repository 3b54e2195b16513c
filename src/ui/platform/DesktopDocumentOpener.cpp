#include "ui/platform/DesktopDocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace velarin {

bool DesktopDocumentOpener::open(const QString& target)
{
    const QUrl url = QUrl(target, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1 && url.scheme() != QLatin1String("file"))
        return QDesktopServices::openUrl(url);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

} // namespace velarin
