#include "ui/platform/QtFileChooser.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace velarin {

QString QtFileChooser::openFile(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setObjectName(QStringLiteral("fileChooser"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog gives the detail columns fixed widths that cut a backup's
    // size and date short; each column takes the width of what it shows.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int column = 0; column < view->header()->count(); ++column)
            view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace velarin
