#include "print/InstructionsDocument.h"

#include "print/GuideText.h"
#include "print/PageRenderer.h"
#include "print/PrintError.h"
#include "print/PrintFonts.h"
#include "print/TextPaginator.h"

#include <QFile>
#include <QFontMetricsF>

namespace velarin {

namespace {

using Kind = GuideText::Block::Kind;
using Item = LaidOutPage::Item;

// US Letter, three-quarter-inch side margins; twips.
constexpr int kSheetWidth = 12240;
constexpr int kSheetHeight = 15840;
constexpr int kMargin = 1080;
constexpr int kBottomMargin = 1260;
constexpr int kFooterTop = kSheetHeight - 900;
constexpr int kThinLine = 10;

const QString kFace = QStringLiteral("Arial");

ParagraphFormat formatOf(Kind kind)
{
    ParagraphFormat f;
    f.style = TextStyle{kFace, 10.0, false};
    switch (kind) {
    case Kind::Title:
        f.style = TextStyle{kFace, 16.0, true};
        f.spaceAfter = 200;
        f.ruleBelow = 2;
        f.keepWithNext = true;
        break;
    case Kind::Section:
        f.style = TextStyle{kFace, 12.0, true};
        f.spaceBefore = 360;
        f.spaceAfter = 140;
        f.ruleBelow = 1;
        f.keepWithNext = true;
        break;
    case Kind::Heading:
        f.style = TextStyle{kFace, 10.0, true};
        f.spaceBefore = 180;
        f.spaceAfter = 30;
        f.keepWithNext = true;
        break;
    case Kind::Paragraph:
        f.lineSpacing = 1.3;
        f.spaceAfter = 110;
        break;
    case Kind::Item:
        f.lineSpacing = 1.3;
        f.indent = 360;
        f.bullet = QStringLiteral("\u2022");
        f.spaceAfter = 60;
        break;
    case Kind::Note:
        f.lineSpacing = 1.3;
        f.boxed = true;
        f.spaceBefore = 100;
        f.spaceAfter = 200;
        break;
    }
    return f;
}

Item footerText(const QString& text, bool alignRight)
{
    QFont font = PrintFonts::font(kFace, 8.0, false);
    font.setPixelSize(160);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    Item item;
    item.kind = Item::Kind::Text;
    item.text = text;
    item.font = font;
    const double left = alignRight ? kSheetWidth - kMargin - width : kMargin;
    item.rect = QRectF(left, kFooterTop, width, metrics.height());
    item.origin = QPointF(left, kFooterTop + metrics.ascent());
    return item;
}

// The guide's title: the text of its first title block.
QString titleOf(const QList<GuideText::Block>& blocks)
{
    for (const GuideText::Block& b : blocks)
        if (b.kind == Kind::Title)
            return b.text;
    return {};
}

QList<LaidOutPage> layOutBlocks(const QList<GuideText::Block>& blocks)
{
    if (blocks.isEmpty())
        throw PrintError(QStringLiteral("The guide's text is empty."));
    const QString title = titleOf(blocks);

    const QRectF body(kMargin, kMargin, kSheetWidth - 2 * kMargin, kSheetHeight - kMargin - kBottomMargin);
    TextPaginator paginator(PageSetup::letterPortrait(), body, kThinLine);
    for (const GuideText::Block& b : blocks)
        paginator.add(b.text, formatOf(b.kind));

    return paginator.pages([&title](LaidOutPage& page, int number, int count) {
        Item rule;
        rule.kind = Item::Kind::Line;
        rule.line = QLineF(kMargin, kFooterTop - 80, kSheetWidth - kMargin, kFooterTop - 80);
        rule.penWidth = kThinLine;
        page.items.append(rule);
        if (!title.isEmpty())
            page.items.append(footerText(title, false));
        page.items.append(footerText(QStringLiteral("Page %1 of %2").arg(number).arg(count), true));
    });
}

} // namespace

QList<LaidOutPage> InstructionsDocument::layOut(const QString& source)
{
    return layOutBlocks(GuideText::parse(source));
}

void InstructionsDocument::write(const QString& path)
{
    QFile file(QString::fromLatin1(kInstructionsText));
    if (!file.open(QIODevice::ReadOnly))
        throw PrintError(QStringLiteral("The guide's text cannot be read: %1").arg(file.errorString()));
    const QList<GuideText::Block> blocks = GuideText::parse(QString::fromUtf8(file.readAll()));
    const QList<LaidOutPage> pages = layOutBlocks(blocks);
    QList<const LaidOutPage*> pointers;
    for (const LaidOutPage& p : pages)
        pointers.append(&p);
    PageRenderer::exportPdf(path, pointers, titleOf(blocks), PageRenderer::Readers::Everyone);
}

} // namespace velarin
