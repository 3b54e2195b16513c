#pragma once

#include "print/LaidOutPage.h"
#include "print/PageTemplate.h"
#include "print/TemplateInstance.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <functional>

namespace velarin {

// How one paragraph of running text is set. Distances are in twips.
struct ParagraphFormat
{
    TextStyle style;
    double lineSpacing = 1.25; // distance of baselines, in font sizes
    int spaceBefore = 0;       // dropped at the top of a page
    int spaceAfter = 0;
    int indent = 0;            // of every line, from the body's left edge
    QString bullet;            // drawn left of the first line, inside the indent
    bool keepWithNext = false; // never last on a page (headings)
    bool boxed = false;        // framed with a thin line; never split
    int ruleBelow = 0;         // a rule under the paragraph: 1 thin, 2 heavy
};

// Sets running text on pages: breaks paragraphs into lines that fit the
// body, moves to a new page when the body is full and keeps headings with
// what follows them. Every line becomes a text item, so the text stays real
// text in the written PDF.
class TextPaginator
{
public:
    // `body`: the area of each page that holds text, in twips from the
    // sheet's top-left corner.
    TextPaginator(const PageSetup& setup, const QRectF& body, int thinLine = 10);

    void add(const QString& text, const ParagraphFormat& format);

    // Called for every finished page with its number (from 1) and the page
    // count, to add running items such as page numbers.
    using Decorate = std::function<void(LaidOutPage& page, int number, int count)>;

    // The pages of everything added. Throws PrintError when a paragraph
    // cannot fit on an empty page.
    QList<LaidOutPage> pages(const Decorate& decorate = {}) const;

private:
    struct Line
    {
        QString text;
        double x = 0; // from the body's left edge
        double width = 0;
    };
    struct Paragraph
    {
        ParagraphFormat format;
        QFont font;
        double ascent = 0;
        double pitch = 0; // baseline to baseline
        QList<Line> lines;
        double height() const { return pitch * lines.size(); }
    };

    PageSetup m_setup;
    QRectF m_body;
    int m_thinLine;
    QList<Paragraph> m_paragraphs;
};

} // namespace velarin
