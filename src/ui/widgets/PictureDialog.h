#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace velarin {

// The look shared by the small dialogs of the main window: a fixed frame
// without close, minimise or maximise boxes, kept out of the task bar, a white
// face covered by the dialog background picture, centred on the screen.
// Geometry is given in twips.
class PictureDialog : public QDialog
{
    Q_OBJECT

public:
    PictureDialog(QWidget* parent, const QPixmap& background, int widthTwips, int heightTwips);

protected:
    // A borderless pale yellow box holding a word-wrapped help text.
    QLabel* addHelpBox(int left, int top, int width, int height, const QString& text);
    // A plain caption label.
    QLabel* addLabel(const QString& text, int left, int top, int width, int height);

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPixmap m_background;
    bool m_centred = false;
};

} // namespace velarin
