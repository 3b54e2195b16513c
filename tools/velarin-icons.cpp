// velarin-icons DIR
// Writes the program's icon, drawn from its emblem, into DIR as an icon
// theme's folders: DIR/<n>x<n>/apps/NAME.png for each size the program draws
// (NAME: the program's identifier, com.kestrane.velarin). Run when the
// package is built (scripts/package).
// Exit status: 0 written, 1 an icon could not be written, 2 bad arguments.
#include "ui/widgets/Artwork.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>

#include <cstdio>

using namespace velarin;

int main(int argc, char* argv[])
{
    // A build tool: no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: velarin-icons DIR\n");
        return 2;
    }
    const QIcon icon = Artwork::appIcon();
    const QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty()) {
        std::fprintf(stderr, "velarin-icons: the program draws no icon\n");
        return 1;
    }
    for (const QSize& size : sizes) {
        const QString folder = QStringLiteral("%1/%2x%3/apps").arg(args[0]).arg(size.width()).arg(size.height());
        const QString file = folder + QStringLiteral("/com.kestrane.velarin.png");
        if (!QDir().mkpath(folder) || !icon.pixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "velarin-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
