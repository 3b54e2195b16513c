#include "print/GuideText.h"

#include "print/PrintError.h"

#include <QStringList>

namespace velarin {

namespace {

using Kind = GuideText::Block::Kind;

[[noreturn]] void fail(int line, const QString& what)
{
    throw PrintError(QStringLiteral("Guide text, line %1: %2").arg(line).arg(what));
}

// The kind a line starts, with the markup removed from `text`; nothing for
// a line that continues the block before it.
Kind headingKind(const QString& line, int number, QString* text)
{
    qsizetype level = 0;
    while (level < line.size() && line[level] == u'#')
        ++level;
    if (level > 3)
        fail(number, QStringLiteral("headings have one to three \"#\""));
    if (level == line.size() || line[level] != u' ')
        fail(number, QStringLiteral("a blank must follow the \"#\""));
    *text = line.mid(level + 1).trimmed();
    if (text->isEmpty())
        fail(number, QStringLiteral("the heading has no text"));
    return level == 1 ? Kind::Title : level == 2 ? Kind::Section : Kind::Heading;
}

} // namespace

QList<GuideText::Block> GuideText::parse(const QString& source)
{
    QList<Block> blocks;
    QList<int> starts; // the line each block starts on
    bool open = false; // the last block takes continuation lines
    int number = 0;
    auto begin = [&](Kind kind, const QString& text) {
        blocks.append(Block{kind, text});
        starts.append(number);
    };
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (QString line : lines) {
        ++number;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('%')))
            continue;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            open = false;
            continue;
        }
        if (line.startsWith(QLatin1Char('#'))) {
            QString text;
            const Kind kind = headingKind(line, number, &text);
            begin(kind, text);
            open = false; // a heading is one line
            continue;
        }
        if (line.startsWith(QLatin1String("> ")) || line == QLatin1String(">")) {
            const QString text = line.mid(1);
            if (open && blocks.last().kind == Kind::Note)
                blocks.last().text += QLatin1Char(' ') + text;
            else
                begin(Kind::Note, text);
            open = true;
            continue;
        }
        if (line.startsWith(QLatin1String("- "))) {
            begin(Kind::Item, line.mid(2));
            open = true;
            continue;
        }
        if (!open) {
            begin(Kind::Paragraph, trimmed);
            open = true;
            continue;
        }
        if (blocks.last().kind == Kind::Note)
            fail(number, QStringLiteral("a note's lines all start with \">\""));
        if (blocks.last().kind == Kind::Item && !line.startsWith(QLatin1String("  ")))
            fail(number, QStringLiteral("indent the lines that continue a list item by two blanks"));
        blocks.last().text += QLatin1Char(' ') + trimmed;
    }
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        blocks[i].text = blocks[i].text.simplified();
        if (blocks[i].text.isEmpty())
            fail(starts[i], QStringLiteral("the block has no text"));
    }
    return blocks;
}

} // namespace velarin
