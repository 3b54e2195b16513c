#pragma once

#include <QList>
#include <QString>

namespace velarin {

// The instructions guide as written in its source text: a list of blocks in
// reading order. The source is plain text with a little markup, one block
// per line group:
//   "# "   the document's title          "## "  a section heading
//   "### " a heading of one block        "> "   a boxed note (lines join)
//   "- "   a list item (following lines indented by two blanks join it)
//   other lines form a paragraph; a blank line ends any block;
//   lines starting with "%" are comments.
class GuideText
{
public:
    struct Block
    {
        enum class Kind { Title, Section, Heading, Paragraph, Item, Note };
        Kind kind = Kind::Paragraph;
        QString text;

        bool operator==(const Block&) const = default;
    };

    // Throws PrintError naming the line of a malformed block (an empty
    // heading, a heading level other than 1 to 3).
    static QList<Block> parse(const QString& source);
};

} // namespace velarin
