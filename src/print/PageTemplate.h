#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace velarin {

// Font of a text label: face as the template names it, size in points,
// bold or regular.
struct TextStyle
{
    QString face;
    double size = 8.0;
    bool bold = false;
};

// One element of a page template. Geometry is in twips, measured from the
// top-left corner of the template's Detail band.
struct TemplateElement
{
    enum class Kind { Label, Line, Box, Picture };
    enum class Align { Left, Center, Right };

    Kind kind = Kind::Label;
    QString name;
    // What a label is for: "caption" (the form's own printing), "mark",
    // "field" or "hours" (data), or empty. Rendering ignores it.
    QString role;
    int left = 0, top = 0, width = 0, height = 0; // label, box, picture
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;           // line
    // Label
    TextStyle style;
    Align align = Align::Left;
    QString text;
    bool wrap = false; // break the text into lines within the box
    // Line and box outline: 1 thin, 2 heavy (twice as wide); 0 no outline.
    int weight = 1;
    // Box fill; invalid colour: no fill.
    QColor fill;
    // Picture: resource path of the bitmap.
    QString image;
    bool visible = true;
};

// The page design of one printed document: its page, its bands and its
// elements in drawing order. Loaded from JSON; immutable once loaded.
//
// The JSON (see data/side1.json) is one object:
//   "name", "title"      template name; title written into the PDF
//   "page"               {"size": "Letter"|"Legal"|"A4"|"A5"|[w, h] in twips,
//                         "orientation": "portrait"|"landscape",
//                         "margins": [left, top, right, bottom] in twips}
//   "bands"              [{"name", "height"}]: the bands above "Detail" push
//                        the elements down by their heights
//   "thinLine"           width of a thin line in twips (heavy = twice)
//   "styles"             {"name": {"font", "size" in points, "bold"}}
//   "elements"           every element has "kind", a unique "name", optional
//                        "visible" (default true) and:
//     label    left, top, width, height, "style" (a style name or an inline
//              style), "align" left|center|right, "text", optional "role",
//              optional "wrap": true to break the text into lines
//     line     x1, y1, x2, y2, "weight" 1 thin | 2 heavy
//     box      left, top, width, height, "weight" 0 none | 1 | 2, optional
//              "fill" colour ("#404040")
//     picture  left, top, width, height, "image" resource path; the bitmap is
//              fitted into the box keeping its shape
class PageTemplate
{
public:
    struct Band
    {
        QString name;
        int height = 0;
    };

    // Parses a template. Throws PrintError naming what is wrong.
    static PageTemplate fromJson(const QByteArray& json);
    // The template of a resource or file path, parsed on first use and kept
    // for the life of the program. Throws PrintError.
    // The path is plain characters (the program's own resource names), so a
    // reference bound to the result depends on no temporary of the call.
    static const PageTemplate& fromResource(const char* path);

    const QString& name() const { return m_name; }
    // Document title written into the PDF's properties.
    const QString& title() const { return m_title; }
    const QPageSize& pageSize() const { return m_pageSize; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    // Page margins in twips.
    const QMarginsF& margins() const { return m_margins; }
    const QList<Band>& bands() const { return m_bands; }
    // Width of a thin line in twips; a heavy line is twice as wide.
    int thinLine() const { return m_thinLine; }
    // Distance from the top margin to the top of the Detail band, in twips.
    int detailOffset() const { return m_detailOffset; }

    const QList<TemplateElement>& elements() const { return m_elements; }
    // Index of the element of that name, or -1.
    int indexOf(const QString& name) const { return m_index.value(name, -1); }
    // The bitmap of a picture element's resource path (loaded with the template).
    QImage image(const QString& path) const { return m_images.value(path); }

private:
    QString m_name;
    QString m_title;
    QPageSize m_pageSize{QPageSize::Letter};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins;
    QList<Band> m_bands;
    int m_thinLine = 10;
    int m_detailOffset = 0;
    QList<TemplateElement> m_elements;
    QHash<QString, int> m_index;
    QHash<QString, QImage> m_images;
};

} // namespace velarin
