/*
 * Turns a template's elements, as a document has filled them, into a laid-out page of drawable
 * items, and hands that page to PageRenderer for PDF output. An instance passes through three
 * states. While editable, its setters work. Once laid out, m_page is set and the setters throw.
 * Once discarded, every call throws. layOut offsets each element by the margins and the Detail
 * band offset, resolves each distinct style's font once, and measures single-line labels to
 * narrow, clip and align them within their boxes.
 */
#include "print/TemplateInstance.h"

#include "print/PageRenderer.h"
#include "print/PrintError.h"
#include "print/PrintFonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>

namespace velarin {

namespace {

using Kind = TemplateElement::Kind;
using Align = TemplateElement::Align;
using Item = LaidOutPage::Item;

// A text wider than its box is narrowed to fit, down to half its width;
// beyond that it is cut at the box edges.
constexpr double kMinScaleX = 0.5;

// Everything layOut needs about one style: the QFont, its metrics for measuring, and the raw face
// used to build glyph runs.
struct ResolvedFont
{
    QFont font;
    QFontMetricsF metrics;
    QRawFont raw; // the face Qt draws `font` with
};

// True when `text` needs nothing but glyphs set one after the other: Latin,
// Greek, Cyrillic and Armenian letters, digits and punctuation, without
// combining marks (no right-to-left or shaped scripts).
bool isSimpleText(const QString& text)
{
    // The check runs per UTF-16 unit, so surrogate halves (0xD800 and up) also fail and send the
    // text to shaping.
    for (QChar c : text) {
        if (c.unicode() >= 0x0590 || c.category() == QChar::Mark_NonSpacing ||
            c.category() == QChar::Mark_SpacingCombining || c.category() == QChar::Mark_Enclosing)
            return false;
    }
    return true;
}

// The glyphs of `text` in `f`, placed one after the other from the origin,
// and their total advance. Empty for text that needs shaping or a character
// the face lacks: such a text is left to Qt's shaping, which can also borrow
// a glyph from another face.
QGlyphRun glyphRun(const ResolvedFont& f, const QString& text, double* advance)
{
    if (!f.raw.isValid() || !isSimpleText(text))
        return {};
    const QList<quint32> glyphs = f.raw.glyphIndexesForString(text);
    // A count mismatch, or glyph 0 (the face's missing-glyph index), sends the text to Qt's
    // shaping instead.
    if (glyphs.size() != text.size() || glyphs.contains(0u))
        return {};
    // Kerned advances apply the face's pair kerning, so a pair such as "AV" can sit closer than
    // the two glyph widths add up to.
    const QList<QPointF> advances = f.raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    // The advances are summed into positions. Glyphs 100, 60 and 80 twips wide sit at x 0, 100 and
    // 160, and the total advance is 240.
    for (const QPointF& a : advances) {
        positions.append(QPointF(x, 0));
        x += a.x();
    }
    QGlyphRun run;
    run.setRawFont(f.raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    *advance = x;
    return run;
}

// Only the horizontal alignment comes from the template; every label is top-aligned in its box.
Qt::Alignment qtAlign(Align a)
{
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

// The copied list keeps the template's order, so an index from the template's name lookup
// addresses the same element here.
TemplateInstance::TemplateInstance(const PageTemplate& t) : m_template(&t), m_elements(t.elements())
{
    m_setup.pageSize = t.pageSize();
    m_setup.orientation = t.orientation();
    m_setup.margins = t.margins();
}

TemplateInstance TemplateInstance::create(const PageTemplate& pageTemplate) { return TemplateInstance(pageTemplate); }

void TemplateInstance::checkUsable() const
{
    if (m_discarded)
        throw PrintError(QStringLiteral("The page has already been discarded."));
}

void TemplateInstance::setPageSetup(const PageSetup& setup)
{
    checkUsable();
    // A laid-out page already carries the old size and offsets, so a later setup would have no
    // effect.
    if (m_page)
        throw PrintError(QStringLiteral("The page is laid out; its setup can no longer change."));
    m_setup = setup;
}

int TemplateInstance::find(const QString& name) const
{
    checkUsable();
    const int i = m_template->indexOf(name);
    // Lines, boxes and pictures are rejected like unknown names; only labels can be edited.
    if (i < 0 || m_elements[i].kind != Kind::Label)
        throw PrintError(QStringLiteral("The page has no text label called \"%1\".").arg(name));
    return i;
}

const TemplateElement& TemplateInstance::label(int index) const
{
    checkUsable();
    if (index < 0 || index >= m_elements.size() || m_elements[index].kind != Kind::Label)
        throw PrintError(QStringLiteral("Element %1 of the page is not a text label.").arg(index));
    return m_elements[index];
}

TemplateElement& TemplateInstance::changeableLabel(int index)
{
    // label() does the usable, range and kind checks; only the laid-out check is added here.
    label(index);
    if (m_page)
        throw PrintError(
            QStringLiteral("The page is laid out; \"%1\" can no longer change.").arg(m_elements[index].name));
    return m_elements[index];
}

void TemplateInstance::setText(int index, const QString& text) { changeableLabel(index).text = text; }
QString TemplateInstance::text(int index) const { return label(index).text; }
void TemplateInstance::setVisible(int index, bool visible) { changeableLabel(index).visible = visible; }
bool TemplateInstance::isVisible(int index) const { return label(index).visible; }
int TemplateInstance::top(int index) const { return label(index).top; }
void TemplateInstance::setTop(int index, int top) { changeableLabel(index).top = top; }

void TemplateInstance::layOut()
{
    checkUsable();
    if (m_page)
        throw PrintError(QStringLiteral("The page has already been laid out."));
    // The bundled faces must be registered before the family check below, or the lookup would find
    // other fonts.
    PrintFonts::ensureLoaded();

    LaidOutPage page;
    page.pageSize = m_setup.pageSize;
    page.orientation = m_setup.orientation;
    page.items.reserve(m_elements.size());
    const double ox = m_setup.margins.left();
    // Template coordinates are relative to the Detail band. A top margin of 720 plus a
    // detailOffset of 360 puts top 0 at 1080 twips.
    const double oy = m_setup.margins.top() + m_template->detailOffset();
    const double thin = m_template->thinLine();

    QHash<QString, ResolvedFont*> fonts;
    std::vector<std::unique_ptr<ResolvedFont>> fontStore;
    auto resolve = [&](const TextStyle& s) -> const ResolvedFont& {
        // Arial at 8 pt, bold, gives the key "Arial/8B"; equal styles share one resolved font.
        const QString key = s.face + QLatin1Char('/') + QString::number(s.size) + (s.bold ? u'B' : u'R');
        if (ResolvedFont* f = fonts.value(key))
            return *f;
        QFont font = PrintFonts::font(s.face, s.size, s.bold);
        // One device unit is one twip; a size in whole twips keeps the text
        // the same on every device the page is drawn on.
        font.setPixelSize(qMax(1, qRound(s.size * 20.0)));
        // A PDF writer without a usable face silently writes no text at all;
        // a stand-in face would print at other widths. Neither is a page.
        const QString found = QFontInfo(font).family();
        if (found.compare(font.family(), Qt::CaseInsensitive) != 0)
            throw PrintError(
                QStringLiteral("The font \"%1\" (%2) is not available for printing.").arg(s.face, font.family()));
        // Each font sits behind a unique_ptr, so the references handed out stay valid as fontStore
        // grows.
        fontStore.push_back(
            std::make_unique<ResolvedFont>(ResolvedFont{font, QFontMetricsF(font), QRawFont::fromFont(font)}));
        fonts.insert(key, fontStore.back().get());
        return *fontStore.back();
    };

    for (const TemplateElement& e : m_elements) {
        if (!e.visible)
            continue;
        Item item;
        switch (e.kind) {
        case Kind::Label: {
            // An empty label needs no font, so a style with an unavailable face fails only when
            // its label has text.
            if (e.text.isEmpty())
                continue;
            const ResolvedFont& f = resolve(e.style);
            item.rect = QRectF(ox + e.left, oy + e.top, e.width, e.height);
            item.text = e.text;
            item.font = f.font;
            item.align = qtAlign(e.align);
            // A wrapped label is passed on with its rect, font and alignment only, without a glyph
            // run, scale or origin.
            if (e.wrap) {
                item.kind = Item::Kind::WrappedText;
                break;
            }
            item.kind = Item::Kind::Text;
            double advance = 0;
            item.glyphs = glyphRun(f, e.text, &advance);
            // Without a glyph run, Qt's metrics measure the text, shaping included.
            if (item.glyphs.isEmpty())
                advance = f.metrics.horizontalAdvance(e.text);
            // An advance of 1500 in a 1000-wide box gives scaleX 0.667. An advance of 2500 would
            // give 0.4, so scaleX is held at 0.5 with clip set, and 1250 twips are drawn and cut
            // at the box.
            if (advance > e.width && advance > 0) {
                item.scaleX = e.width / advance;
                if (item.scaleX < kMinScaleX) {
                    item.scaleX = kMinScaleX;
                    item.clip = true;
                }
            }
            // Alignment uses the scaled width: 800 drawn twips in a 1000-wide box start 200 twips
            // in when right-aligned, or 100 when centered.
            const double drawn = advance * item.scaleX;
            double x = item.rect.left();
            if (e.align == Align::Center)
                x += (e.width - drawn) / 2.0;
            else if (e.align == Align::Right)
                x += e.width - drawn;
            // The origin is the baseline, so the box top is moved down by the font's ascent.
            item.origin = QPointF(x, item.rect.top() + f.metrics.ascent());
            break;
        }
        case Kind::Line:
            item.kind = Item::Kind::Line;
            item.line = QLineF(ox + e.x1, oy + e.y1, ox + e.x2, oy + e.y2);
            // Weight 2 with thinLine 10 gives a 20-twip pen; weight 0 drops the line.
            item.penWidth = e.weight * thin;
            if (item.penWidth <= 0)
                continue;
            break;
        case Kind::Box:
            item.kind = Item::Kind::Box;
            item.rect = QRectF(ox + e.left, oy + e.top, e.width, e.height);
            // A box whose pen width is 0 is still kept, because its fill may be drawn.
            item.penWidth = e.weight * thin;
            item.fill = e.fill;
            break;
        case Kind::Picture:
            item.kind = Item::Kind::Picture;
            item.rect = QRectF(ox + e.left, oy + e.top, e.width, e.height);
            item.image = m_template->image(e.image);
            // An image path the template did not load gives a null image, and the picture is
            // skipped.
            if (item.image.isNull())
                continue;
            break;
        }
        page.items.append(std::move(item));
    }
    // m_page is assigned last, so a throw while resolving fonts leaves the instance editable and
    // not laid out.
    m_page = std::move(page);
}

const LaidOutPage& TemplateInstance::page() const
{
    checkUsable();
    if (!m_page)
        throw PrintError(QStringLiteral("The page has not been laid out."));
    return *m_page;
}

void TemplateInstance::exportPdf(const QString& path, PageRenderer::Readers readers) const
{
    // page() throws unless layOut has run and the instance is not discarded.
    PageRenderer::exportPdf(path, {&page()}, m_template->title(), readers);
}

void TemplateInstance::discard()
{
    // squeeze frees the list's storage now instead of when the instance is destroyed.
    m_elements.clear();
    m_elements.squeeze();
    m_page.reset();
    m_discarded = true;
}

} // namespace velarin
