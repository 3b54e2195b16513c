#include "print/TextPaginator.h"

#include "print/PrintError.h"
#include "print/PrintFonts.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace velarin {

namespace {

using Item = LaidOutPage::Item;

// Room between a boxed note's frame and its text.
constexpr double kBoxPadding = 120;
// Distance of a rule below its paragraph's last line.
constexpr double kRuleGap = 60;
// Where a list item's bullet stands, left of the item's indent.
constexpr double kBulletOffset = 200;

// Lines that must fit on a page together before a paragraph may start there.
int leadingLines(qsizetype lineCount) { return int(std::min<qsizetype>(2, lineCount)); }

} // namespace

TextPaginator::TextPaginator(const PageSetup& setup, const QRectF& body, int thinLine)
    : m_setup(setup), m_body(body), m_thinLine(thinLine)
{
}

void TextPaginator::add(const QString& text, const ParagraphFormat& format)
{
    PrintFonts::ensureLoaded();
    Paragraph p;
    p.format = format;
    p.font = PrintFonts::font(format.style.face, format.style.size, format.style.bold);
    // One unit is one twip on the page, as for template labels.
    p.font.setPixelSize(qMax(1, qRound(format.style.size * 20.0)));
    const QFontMetricsF metrics(p.font);
    p.pitch = format.style.size * 20.0 * format.lineSpacing;
    p.ascent = metrics.ascent() + (p.pitch - metrics.height()) / 2.0;

    const double pad = format.boxed ? kBoxPadding : 0.0;
    const double width = m_body.width() - format.indent - 2 * pad;
    if (width <= 0)
        throw PrintError(QStringLiteral("A paragraph is indented beyond the page's text area."));

    QTextLayout layout(text, p.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = text.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        p.lines.append(Line{part, format.indent + pad, line.naturalTextWidth()});
    }
    layout.endLayout();
    m_paragraphs.append(std::move(p));
}

QList<LaidOutPage> TextPaginator::pages(const Decorate& decorate) const
{
    QList<LaidOutPage> out;
    const double bottom = m_body.bottom();
    double y = 0;
    bool atTop = true;
    auto newPage = [&] {
        LaidOutPage page;
        page.pageSize = m_setup.pageSize;
        page.orientation = m_setup.orientation;
        out.append(std::move(page));
        y = m_body.top();
        atTop = true;
    };
    // Height a paragraph needs on the page it starts on.
    auto startHeight = [](const Paragraph& p) {
        return p.format.boxed ? p.height() + 2 * kBoxPadding : p.pitch * leadingLines(p.lines.size());
    };
    newPage();

    for (qsizetype i = 0; i < m_paragraphs.size(); ++i) {
        const Paragraph& p = m_paragraphs[i];
        const double boxHeight = p.height() + 2 * kBoxPadding;
        if (p.format.boxed && boxHeight > m_body.height())
            throw PrintError(QStringLiteral("A boxed paragraph is longer than a page."));

        double need = p.format.spaceBefore + startHeight(p);
        if (p.format.keepWithNext && i + 1 < m_paragraphs.size()) {
            const Paragraph& next = m_paragraphs[i + 1];
            need = p.format.spaceBefore + p.height() + next.format.spaceBefore + startHeight(next);
        }
        if (!atTop && y + need > bottom)
            newPage();
        if (!atTop)
            y += p.format.spaceBefore;

        const qsizetype boxAt = out.last().items.size();
        const double boxTop = y;
        if (p.format.boxed)
            y += kBoxPadding;
        for (qsizetype n = 0; n < p.lines.size(); ++n) {
            const Line& line = p.lines[n];
            if (y + p.pitch > bottom + 0.5 && !atTop)
                newPage();
            if (n == 0 && !p.format.bullet.isEmpty()) {
                Item bullet;
                bullet.kind = Item::Kind::Text;
                bullet.text = p.format.bullet;
                bullet.font = p.font;
                bullet.rect = QRectF(m_body.left() + line.x - kBulletOffset, y, kBulletOffset, p.pitch);
                bullet.origin = QPointF(bullet.rect.left(), y + p.ascent);
                out.last().items.append(std::move(bullet));
            }
            if (!line.text.isEmpty()) {
                Item item;
                item.kind = Item::Kind::Text;
                item.text = line.text;
                item.font = p.font;
                item.rect = QRectF(m_body.left() + line.x, y, line.width, p.pitch);
                item.origin = QPointF(item.rect.left(), y + p.ascent);
                out.last().items.append(std::move(item));
            }
            y += p.pitch;
            atTop = false;
        }
        if (p.format.boxed) {
            y += kBoxPadding;
            Item frame;
            frame.kind = Item::Kind::Box;
            frame.rect = QRectF(m_body.left() + p.format.indent, boxTop, m_body.width() - p.format.indent, y - boxTop);
            frame.penWidth = m_thinLine;
            out.last().items.insert(boxAt, std::move(frame));
        }
        if (p.format.ruleBelow > 0) {
            y += kRuleGap;
            Item rule;
            rule.kind = Item::Kind::Line;
            rule.line = QLineF(m_body.left(), y, m_body.right(), y);
            rule.penWidth = p.format.ruleBelow * m_thinLine;
            out.last().items.append(std::move(rule));
        }
        y += p.format.spaceAfter;
    }

    if (decorate)
        for (qsizetype i = 0; i < out.size(); ++i)
            decorate(out[i], int(i + 1), int(out.size()));
    return out;
}

} // namespace velarin
