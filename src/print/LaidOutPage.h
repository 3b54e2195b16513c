#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

namespace velarin {

// One page ready to draw: every visible element resolved to what is drawn and
// where, in twips from the top-left corner of the sheet. Made by
// TemplateInstance::layOut; drawn by PageRenderer.
struct LaidOutPage
{
    struct Item
    {
        enum class Kind { Text, WrappedText, Line, Box, Picture };
        Kind kind = Kind::Text;
        // Text: the element's box; the text never leaves it. Box, picture:
        // the rectangle (a picture is fitted into it, keeping its shape).
        QRectF rect;
        QLineF line;
        // Text: drawn from `glyphs` when set (positions relative to
        // `origin`), otherwise shaped from `text` with `font`.
        QString text;
        QFont font;
        QGlyphRun glyphs;
        QPointF origin;      // start of the baseline
        double scaleX = 1.0; // below 1: the text is narrowed to fit its box
        bool clip = false;   // the text is cut at the box edges
        Qt::Alignment align; // wrapped text
        // Line and box outline width in twips (0: none); box fill
        double penWidth = 0;
        QColor fill;
        QImage image;
    };

    QPageSize pageSize{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<Item> items;

    // Size of the sheet in twips, orientation applied.
    QSizeF sheetTwips() const;
};

} // namespace velarin
