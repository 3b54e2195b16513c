// The two documents shipped beside the program: the generic side 2 of the
// form and the guide to filling it out, as velarin-docs writes them and as
// poppler reads them back; the side-2 template; the guide's markup and the
// paginator that sets it.
#include "print/GuideText.h"
#include "print/InstructionsDocument.h"
#include "print/MakePDF.h"
#include "print/PageTemplate.h"
#include "print/PrintError.h"
#include "print/Side2Document.h"
#include "print/TemplateInstance.h"
#include "print/TextPaginator.h"
#include "support/PdfPage.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace velarin;
using namespace velarin::test;
using Kind = TemplateElement::Kind;
using Block = GuideText::Block;
using BlockKind = GuideText::Block::Kind;

namespace {

// Both templates come from resources and are held by reference; side-2 checks compare against side
// 1.
const PageTemplate& side2() { return PageTemplate::fromResource(kSide2Template); }
const PageTemplate& side1() { return PageTemplate::fromResource(kSide1Template); }

// The guide's source text read as UTF-8; an unreadable file gives an empty string, so later
// comparisons fail rather than throw.
QString guideSource()
{
    QFile f(QString::fromLatin1(kInstructionsText));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Every word poppler reads on every page of `file`, in reading order.
struct PdfText
{
    // words and pageOf are parallel lists: pageOf[i] is the page index of words[i].
    QList<PdfPage::Word> words;
    QList<int> pageOf; // page index of each word
    int pages = 0;

    // Opens the file once for the page count, then once per page for its words, so words run page
    // by page in reading order.
    explicit PdfText(const QString& file)
    {
        pages = PdfPage(file).pageCount();
        for (int i = 0; i < pages; ++i) {
            const PdfPage page(file, i);
            for (const PdfPage::Word& w : page.words()) {
                words.append(w);
                pageOf.append(i);
            }
        }
    }
    // The words joined by single spaces, so a phrase broken across lines or pages still matches
    // with contains and indexOf.
    QString joined() const
    {
        QStringList parts;
        for (const PdfPage::Word& w : words)
            parts.append(w.text);
        return parts.join(QLatin1Char(' '));
    }
};

// Drops every run of whitespace, so comparisons ignore where lines and words were broken.
QString withoutSpace(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s+"))); }

// exitCode stays -1 when the tool did not end normally; err holds its standard error.
struct ToolRun
{
    int exitCode = -1;
    QString err;
};

// Runs the built velarin-docs from VELARIN_BIN_DIR with the test's own environment plus variables,
// which add to or replace its entries. A run past 60 seconds returns a default ToolRun (exit -1,
// no message); a crash returns -1 with whatever the tool wrote.
ToolRun runDocsTool(const QStringList& args, const QHash<QString, QString>& variables = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto v = variables.cbegin(); v != variables.cend(); ++v)
        env.insert(v.key(), v.value());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELARIN_BIN_DIR "/velarin-docs"), args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// The text items of a laid-out page that lie outside `rect`.
QStringList textOutside(const LaidOutPage& page, const QRectF& rect)
{
    // Only Text items are checked, and an item counts as outside unless rect holds its whole box.
    QStringList out;
    for (const LaidOutPage::Item& item : page.items)
        if (item.kind == LaidOutPage::Item::Kind::Text && !rect.contains(item.rect))
            out.append(item.text);
    return out;
}

// Plain 10-point Arial, not bold, with the other ParagraphFormat fields at their defaults; the
// paginator tests change single fields of it.
ParagraphFormat bodyFormat()
{
    ParagraphFormat f;
    f.style = TextStyle{QStringLiteral("Arial"), 10.0, false};
    return f;
}

} // namespace

// Slots run in the order declared: initTestCase first writes both documents into m_dist, and the
// read-back and tool tests read those files.
class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Side 2
    void side2TemplateIsFormPrintingOnly();
    void side2MatchesSide1Style();
    void side2CaptionsFitOnThePage();
    void side2ReadBack();

    // The guide
    void guideReadBack();
    void guideTextIsWholeAndInOrder();
    void guideMarkup_data();
    void guideMarkup();
    void guideMarkupRefused_data();
    void guideMarkupRefused();

    // Paginator
    void paginatorBreaksPages();
    void paginatorKeepsHeadingsAndNotes();

    // Both files
    void toolWritesBothDocuments_data();
    void toolWritesBothDocuments();
    void toolRefuses_data();
    void toolRefuses();
    void toolReportsUnwritableFile();
    void toolDatesBySourceDate();

private:
    // Lives as long as the test object, so the files from initTestCase remain for every slot and
    // go away at the end.
    QTemporaryDir m_dist;
    QString side2File() const { return m_dist.filePath(Side2Document::fileName()); }
    QString guideFile() const { return m_dist.filePath(InstructionsDocument::fileName()); }
};

void TestDocuments::initTestCase()
{
    // One run of the build tool supplies the files most tests read.
    QVERIFY(m_dist.isValid());
    // A failure here stops the run, since QtTest skips every other slot when initTestCase fails.
    const ToolRun run = runDocsTool({m_dist.path()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
}

void TestDocuments::side2TemplateIsFormPrintingOnly()
{
    const PageTemplate& t = side2();
    QCOMPARE(t.pageSize().id(), QPageSize::Letter);
    QCOMPARE(t.orientation(), QPageLayout::Portrait);
    QCOMPARE(t.margins(), QMarginsF(0, 0, 0, 0));
    // side2CaptionsFitOnThePage adds this offset to every element before checking that it lies on
    // the sheet.
    QCOMPARE(t.detailOffset(), 90);
    int labels = 0;
    for (const TemplateElement& e : t.elements()) {
        QVERIFY2(e.visible, qPrintable(e.name));
        // A picture fails at once; non-label elements are skipped here and checked for weight and
        // fill in side2MatchesSide1Style.
        if (e.kind == Kind::Picture)
            QFAIL("side 2 has no picture");
        if (e.kind != Kind::Label)
            continue;
        ++labels;
        // Nothing on side 2 is filled in: every label is the form's own
        // printing, with its text in the template.
        QVERIFY2(e.role == QLatin1String("caption"), qPrintable(e.name + QStringLiteral(": ") + e.role));
        QVERIFY2(!e.text.trimmed().isEmpty(), qPrintable(e.name));
    }
    // The count guards against a template that loaded few or no elements and so passed the loop
    // trivially.
    QVERIFY(labels > 50);
}

void TestDocuments::side2MatchesSide1Style()
{
    const PageTemplate& back = side2();
    const PageTemplate& front = side1();
    QCOMPARE(back.thinLine(), front.thinLine());
    QCOMPARE(back.pageSize().id(), front.pageSize().id());

    // The same heavy border in the same place.
    const TemplateElement& border = back.elements().at(back.indexOf(QStringLiteral("Shape1")));
    // Both templates must have an element named Shape1; on side 2 it is a box with weight 2 at the
    // same position and size as on side 1.
    const TemplateElement& frontBorder = front.elements().at(front.indexOf(QStringLiteral("Shape1")));
    QCOMPARE(border.kind, Kind::Box);
    QCOMPARE(QRect(border.left, border.top, border.width, border.height),
             QRect(frontBorder.left, frontBorder.top, frontBorder.width, frontBorder.height));
    QCOMPARE(border.weight, 2);

    // Only the faces, sizes and line weights side 1 uses.
    QSet<QString> frontStyles;
    // A style is keyed as text, for example Arial/10/false, so equal face, size and boldness give
    // equal keys.
    for (const TemplateElement& e : front.elements())
        if (e.kind == Kind::Label)
            frontStyles.insert(QStringLiteral("%1/%2/%3").arg(e.style.face).arg(e.style.size).arg(e.style.bold));
    for (const TemplateElement& e : back.elements()) {
        if (e.kind == Kind::Label) {
            const QString style = QStringLiteral("%1/%2/%3").arg(e.style.face).arg(e.style.size).arg(e.style.bold);
            QVERIFY2(frontStyles.contains(style), qPrintable(e.name + QStringLiteral(": ") + style));
        } else {
            // Lines and boxes on side 2 may only use weights 1 or 2 and must have no valid fill
            // colour.
            QVERIFY2(e.weight == 1 || e.weight == 2, qPrintable(e.name));
            QVERIFY2(!e.fill.isValid(), qPrintable(e.name));
        }
    }
}

void TestDocuments::side2CaptionsFitOnThePage()
{
    const PageTemplate& t = side2();
    // The sheet in template units; a Line has no box of its own, so its box is built from its two
    // ends taken in either order.
    const QRect sheet(0, 0, 12240, 15840);
    for (const TemplateElement& e : t.elements()) {
        const QRect r = e.kind == Kind::Line ? QRect(QPoint(qMin(e.x1, e.x2), qMin(e.y1, e.y2)),
                                                     QPoint(qMax(e.x1, e.x2), qMax(e.y1, e.y2)))
                                             : QRect(e.left, e.top, e.width, e.height);
        // Each element, moved down by detailOffset, must lie wholly on the sheet.
        QVERIFY2(sheet.contains(r.translated(0, t.detailOffset())), qPrintable(e.name));
    }

    // Laid out, every caption is drawn at its own width inside its box:
    // nothing narrowed, nothing cut.
    TemplateInstance page = TemplateInstance::create(t);
    // Layout turns the template into page items; a caption too wide for its box would show as a
    // scaleX other than 1 or as clip set.
    page.layOut();
    int texts = 0;
    for (const LaidOutPage::Item& item : page.page().items) {
        if (item.kind != LaidOutPage::Item::Kind::Text)
            continue;
        ++texts;
        QVERIFY2(item.scaleX == 1.0 && !item.clip, qPrintable(item.text));
        QVERIFY2(sheet.contains(item.rect.toAlignedRect()), qPrintable(item.text));
    }
    // More than 50 text items shows that the captions were really laid out.
    QVERIFY(texts > 50);
}

void TestDocuments::side2ReadBack()
{
    const PdfPage page(side2File());
    // The side-2 file must be a single page.
    QCOMPARE(page.pageCount(), 1);

    // The blocks, top to bottom in the form's order, each with its
    // signature and date cells; then the attachments.
    const QList<std::pair<QString, QString>> blocks = {
        {QStringLiteral("Instructor's Recommendation"), QStringLiteral("Instructor's Signature")},
        {QStringLiteral("Air Agency's Recommendation"), QStringLiteral("Official's Signature")},
        {QStringLiteral("Designated Examiner or Airman Certification Representative Report"),
         QStringLiteral("Examiner's Signature")},
        {QStringLiteral("Aviation Safety Inspector or Technician Report"), QStringLiteral("Inspector's Signature")},
        {QStringLiteral("Evaluator's Record (Use For All Approved Flight Tests)"), QStringLiteral("Signature")},
        {QStringLiteral("Attachments"), QString()},
    };
    QList<double> tops;
    for (const auto& [heading, signature] : blocks) {
        int count = 0;
        // find returns the heading's box and sets count to how often it occurs; each heading must
        // occur once and lie below the one before.
        const std::optional<QRectF> at = page.find(heading, &count);
        QVERIFY2(at, qPrintable(heading));
        QCOMPARE(count, 1);
        QVERIFY2(tops.isEmpty() || at->top() > tops.last(), qPrintable(heading));
        tops.append(at->top());
    }
    const double width = page.size().width();
    // The band from one heading's top to the next holds that block and must contain its signature
    // caption and the word Date; Attachments, the last entry, has no signature and is checked
    // after the loop.
    for (qsizetype i = 0; i + 1 < blocks.size(); ++i) {
        const QRectF block(0, tops[i], width, tops[i + 1] - tops[i]);
        const QString text = page.textIn(block);
        QVERIFY2(text.contains(blocks[i].second), qPrintable(blocks[i].first));
        const QList<PdfPage::Word> words = page.wordsIn(block);
        QVERIFY2(std::any_of(words.begin(), words.end(), [](const PdfPage::Word& w) { return w.text == u"Date"; }),
                 qPrintable(blocks[i].first));
    }
    // The attachments band runs from the last heading down to the foot of the page.
    const QString attachments = page.textIn(QRectF(0, tops.last(), width, page.size().height() - tops.last()));
    for (const char* attachment : {"Student Pilot Certificate", "Knowledge Test Report", "Temporary Airman Certificate",
                                   "Notice of Disapproval", "Superseded Pilot Certificate", "Letter of Discontinuance",
                                   "Medical Certificate", "Training Course Graduation Certificate"})
        QVERIFY2(attachments.contains(QString::fromLatin1(attachment)), attachment);
    QVERIFY(page.contains(QStringLiteral("GENERIC REVERSE SIDE")));

    // Nothing but the template's own printing is on the page: no applicant
    // data, no placeholder.
    QString captions;
    // Every caption word in the template, split on spaces; each word read from the page must be
    // one of them.
    for (const TemplateElement& e : side2().elements())
        if (e.kind == Kind::Label)
            captions += e.text + QLatin1Char(' ');
    const QSet<QString> allowed = [&] {
        const QStringList words = captions.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return QSet<QString>(words.begin(), words.end());
    }();
    for (const PdfPage::Word& w : page.words())
        QVERIFY2(allowed.contains(w.text), qPrintable(w.text));
    // Equal counts of non-space characters rule out a caption drawn twice or left out, which the
    // word check alone would not catch.
    QCOMPARE(withoutSpace(PdfText(side2File()).joined()).size(), withoutSpace(captions).size());
}

void TestDocuments::guideReadBack()
{
    const PdfText text(guideFile());
    // The guide must span at least two pages, which also exercises the page numbering below.
    QVERIFY(text.pages >= 2);
    const QString all = text.joined();

    // A heading for every block, in the form's order.
    QStringList headings;
    // Block A: to Block V:, then Basis A: to Basis E:, then the later sections and the side-2
    // headings, in the order they must appear.
    for (char c = 'A'; c <= 'V'; ++c)
        headings.append(QStringLiteral("Block %1:").arg(QLatin1Char(c)));
    for (char c = 'A'; c <= 'E'; ++c)
        headings.append(QStringLiteral("Basis %1:").arg(QLatin1Char(c)));
    headings += QStringList{
        QStringLiteral("Section III - Record of Pilot Time"),
        QStringLiteral("Section IV - Failed Test"),
        QStringLiteral("Section V - Applicant's Certification"),
        QStringLiteral("The Back of the Form (Side 2)"),
        QStringLiteral("Instructor's Recommendation"),
        QStringLiteral("Air Agency's Recommendation"),
        QStringLiteral("Designated Examiner or Airman Certification Representative Report"),
        QStringLiteral("Aviation Safety Inspector or Technician Report"),
        QStringLiteral("Evaluator's Record"),
        QStringLiteral("Attachments"),
    };
    qsizetype after = all.indexOf(QStringLiteral("Section I - Application Information"));
    QVERIFY(after > 0);
    for (const QString& h : headings) {
        const qsizetype at = all.indexOf(h, after);
        QVERIFY2(at > after, qPrintable(h));
        after = at;
    }

    // The identification note and the warning about our side 2.
    QVERIFY(
        all.contains(QStringLiteral("When the two sides are not printed on one sheet, write the applicant's name, "
                                    "date of birth and certificate number (if any) on the back of the application")));
    QVERIFY(all.contains(QStringLiteral("compare it with the current FAA edition of the form")));

    // Every page is numbered.
    for (int i = 0; i < text.pages; ++i)
        QVERIFY2(PdfPage(guideFile(), i).contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(text.pages)),
                 qPrintable(QString::number(i)));
}

void TestDocuments::guideTextIsWholeAndInOrder()
{
    // The body of the pages (footers and bullets aside) reads exactly as the
    // guide's text: no line lost or cut, nothing added.
    const PdfText text(guideFile());
    // (15840 - 1000) / 20 = 742; 15840 / 20 is 792, the page height the read-back pages report, so
    // words in the bottom 50 units are footer.
    const double footerTop = (15840 - 1000) / 20.0;
    QString body;
    // Words above the footer are joined without spaces, bullets left out because they come from
    // the layout, not from the text.
    for (const PdfPage::Word& w : text.words)
        if (w.box.top() < footerTop && w.text != QStringLiteral("\u2022"))
            body += w.text;
    QString expected;
    // The expected text is every parsed block's text in source order.
    for (const Block& b : GuideText::parse(guideSource()))
        expected += b.text;
    // With whitespace removed from both sides, only the characters and their order are compared,
    // not where lines broke.
    QCOMPARE(withoutSpace(body), withoutSpace(expected));
}

void TestDocuments::guideMarkup_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QList<Block>>("blocks");

    // One to three # signs give Title, Section and Heading; the marker and the blank after it are
    // not part of the text.
    QTest::newRow("headings") << QStringLiteral("# Title\n## Section\n### Block A: Name\n")
                              << QList<Block>{{BlockKind::Title, QStringLiteral("Title")},
                                              {BlockKind::Section, QStringLiteral("Section")},
                                              {BlockKind::Heading, QStringLiteral("Block A: Name")}};
    // Lines of a paragraph join with one space, the double space inside collapsing too, and a
    // blank line starts a new block.
    QTest::newRow("paragraph lines join, blank line ends")
        << QStringLiteral("one\ntwo  three\n\nfour\n")
        << QList<Block>{{BlockKind::Paragraph, QStringLiteral("one two three")},
                        {BlockKind::Paragraph, QStringLiteral("four")}};
    // A line starting "- " opens an item; indented lines that follow continue it.
    QTest::newRow("list items and their continuation")
        << QStringLiteral("- first\n  goes on\n- second\n")
        << QList<Block>{{BlockKind::Item, QStringLiteral("first goes on")},
                        {BlockKind::Item, QStringLiteral("second")}};
    // Lines starting "> " join into one note; a blank line between notes keeps them apart.
    QTest::newRow("note lines join") << QStringLiteral("> a note\n> on two lines\n\n> another\n")
                                     << QList<Block>{{BlockKind::Note, QStringLiteral("a note on two lines")},
                                                     {BlockKind::Note, QStringLiteral("another")}};
    // Lines starting with % are dropped even inside a paragraph, CRLF endings read like LF, and a
    // heading line closes the open paragraph without a blank line.
    QTest::newRow("comments, CRLF, heading ends a paragraph")
        << QStringLiteral("% a comment\r\ntext\r\n% inside\r\nmore\r\n## Next\r\nafter\r\n")
        << QList<Block>{{BlockKind::Paragraph, QStringLiteral("text more")},
                        {BlockKind::Section, QStringLiteral("Next")},
                        {BlockKind::Paragraph, QStringLiteral("after")}};
}

void TestDocuments::guideMarkup()
{
    QFETCH(QString, source);
    QFETCH(QList<Block>, blocks);
    // The whole block list must match, so an extra or absent block fails as well as a wrong text.
    QCOMPARE(GuideText::parse(source), blocks);
}

void TestDocuments::guideMarkupRefused_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("reason");
    // Messages start with "line N:", counted from 1; each row checks only a leading part of the
    // message.
    QTest::newRow("four levels") << QStringLiteral("text\n\n#### Deep\n") << QStringLiteral("line 3: headings have");
    QTest::newRow("no blank after #") << QStringLiteral("#Title\n") << QStringLiteral("line 1: a blank must follow");
    QTest::newRow("empty heading") << QStringLiteral("\n\n##  \n") << QStringLiteral("line 3: the heading has no text");
    QTest::newRow("item continued without indent")
        << QStringLiteral("- item\nnot indented\n") << QStringLiteral("line 2: indent the lines");
    QTest::newRow("note continued without >")
        << QStringLiteral("> note\nplain\n") << QStringLiteral("line 2: a note's");
    // A note made only of ">" lines has no text and is refused at its first line.
    QTest::newRow("empty note") << QStringLiteral("text\n\n>\n>\n") << QStringLiteral("line 3: the block has no text");
}

void TestDocuments::guideMarkupRefused()
{
    QFETCH(QString, source);
    QFETCH(QString, reason);
    // parse must throw PrintError; returning normally reaches QFAIL, and the message must contain
    // the row's reason.
    try {
        GuideText::parse(source);
        QFAIL("accepted");
    } catch (const PrintError& e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
}

void TestDocuments::paginatorBreaksPages()
{
    // A small body (about 12 lines of 10-point text) so breaks come early.
    const QRectF body(1000, 1000, 4000, 12 * 250);
    // Letter portrait pages with all text confined to body.
    TextPaginator paginator(PageSetup::letterPortrait(), body);
    // 240 words, far more than one 12-line body holds, so the test expects at least three pages.
    const QString words = QStringLiteral("lorem ipsum dolor sit amet consectetur ").repeated(40);
    paginator.add(words, bodyFormat());
    paginator.add(QStringLiteral("tail"), bodyFormat());
    int decorated = 0;
    // The callback runs once per page with its 1-based number and the page count, so decorated
    // must end equal to the number of pages.
    const QList<LaidOutPage> pages = paginator.pages([&decorated](LaidOutPage&, int number, int count) {
        ++decorated;
        QVERIFY(number >= 1 && number <= count);
    });
    QVERIFY(pages.size() >= 3);
    QCOMPARE(decorated, int(pages.size()));

    QString all;
    for (const LaidOutPage& page : pages) {
        QCOMPARE(page.pageSize.id(), QPageSize::Letter);
        // Half a unit of slack on each side allows for rounding at the body's edges.
        QCOMPARE(textOutside(page, body.adjusted(-0.5, -0.5, 0.5, 0.5)), QStringList());
        double lastTop = -1;
        for (const LaidOutPage::Item& item : page.items) {
            QVERIFY(item.rect.width() <= body.width() + 0.5);
            // Items on a page must come with strictly increasing tops, one line per item.
            QVERIFY(item.rect.top() > lastTop); // one line under the other
            lastTop = item.rect.top();
            all += item.text + QLatin1Char(' ');
        }
    }
    // Joined over all pages and simplified, the text must equal the input, so no word is dropped,
    // split or repeated at a page break.
    QCOMPARE(all.simplified(), (words + QStringLiteral("tail")).simplified());
}

void TestDocuments::paginatorKeepsHeadingsAndNotes()
{
    // Room for ten lines of 250 units each.
    const QRectF body(1000, 1000, 6000, 10 * 250);
    ParagraphFormat heading = bodyFormat();
    heading.style.bold = true;
    // keepWithNext keeps the heading on the same page as the paragraph that follows it.
    heading.keepWithNext = true;
    ParagraphFormat note = bodyFormat();
    note.boxed = true;

    TextPaginator paginator(PageSetup::letterPortrait(), body);
    // Nine lines: room for one more line only, so the heading goes over to
    // the next page with its paragraph.
    for (int i = 0; i < 9; ++i)
        paginator.add(QStringLiteral("line %1").arg(i), bodyFormat());
    // After nine lines only the tenth slot is left, which would hold the heading alone.
    paginator.add(QStringLiteral("HEADING"), heading);
    paginator.add(QStringLiteral("first under the heading"), bodyFormat());
    // Then a note that does not fit under it: it moves whole to page 3.
    for (int i = 0; i < 5; ++i)
        paginator.add(QStringLiteral("filler %1").arg(i), bodyFormat());
    // Page 2 then holds the heading, its paragraph and five fillers, seven lines, so the long
    // boxed note no longer fits and starts page 3.
    paginator.add(QStringLiteral("a note that runs over several lines ").repeated(6), note);
    const QList<LaidOutPage> pages = paginator.pages();
    // Exactly three pages: the note moved whole instead of being split across pages 2 and 3.
    QCOMPARE(pages.size(), 3);

    const LaidOutPage& second = pages[1];
    QCOMPARE(second.items.first().text, QStringLiteral("HEADING"));
    QCOMPARE(second.items.at(1).text, QStringLiteral("first under the heading"));

    const LaidOutPage& third = pages[2];
    // A boxed note is laid out as a Box item first and then its text items, each of which must lie
    // inside that frame.
    QCOMPARE(third.items.first().kind, LaidOutPage::Item::Kind::Box);
    const QRectF frame = third.items.first().rect;
    QVERIFY(third.items.size() > 2);
    for (qsizetype i = 1; i < third.items.size(); ++i)
        QVERIFY2(frame.contains(third.items[i].rect), qPrintable(third.items[i].text));

    // A note taller than a page cannot be set.
    TextPaginator tooLong(PageSetup::letterPortrait(), body);
    // Sixty repeats are taller than the ten-line body, so pages() itself must throw PrintError.
    tooLong.add(QStringLiteral("far too long for one page ").repeated(60), note);
    QVERIFY_THROWS_EXCEPTION(PrintError, tooLong.pages());
}

void TestDocuments::toolWritesBothDocuments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("onePage");
    // onePage says whether the file must be a single page; toolWritesBothDocuments also checks the
    // names against literals.
    QTest::newRow("side 2") << Side2Document::fileName() << true;
    QTest::newRow("guide") << InstructionsDocument::fileName() << false;
}

// A package build sets SOURCE_DATE_EPOCH: both documents carry that date,
// whatever the clock and the time zone, so two builds give the same bytes.
void TestDocuments::toolDatesBySourceDate()
{
    // A fixed SOURCE_DATE_EPOCH and a time zone other than UTC, so a date taken from the clock or
    // the local zone would show up in the output.
    const QHash<QString, QString> build = {{QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1797490800")},
                                           {QStringLiteral("TZ"), QStringLiteral("America/Denver")}};
    // Each run is a new process with hash tables seeded anew; an order that
    // followed them would differ between some of four runs.
    QTemporaryDir runs[4];
    // Each run writes into its own temporary folder.
    for (const QTemporaryDir& dir : runs) {
        const ToolRun run = runDocsTool({dir.path()}, build);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }
    const QTemporaryDir& first = runs[0];
    for (const QString& name : {Side2Document::fileName(), InstructionsDocument::fileName()}) {
        QFile one(first.filePath(name));
        QVERIFY(one.open(QIODevice::ReadOnly));
        const QByteArray bytes = one.readAll();
        // The PDF creation date must be this fixed string in UTC (the Z suffix) in every run.
        QVERIFY2(bytes.contains("/CreationDate (D:20261217070000Z)"), qPrintable(name));
        // Newer Qt writes the dates into the XMP metadata too: the same date
        // there, not the clock's.
        static const QRegularExpression xmpDate(QStringLiteral("xmp:[A-Za-z]+Date=\"([^\"]*)\""));
        // Bytes are read as Latin-1 so each byte maps to one character; every XMP date attribute
        // found must start with the same moment, and a file with no XMP dates passes this loop.
        for (const QRegularExpressionMatch& date : xmpDate.globalMatch(QString::fromLatin1(bytes)))
            QVERIFY2(date.captured(1).startsWith(QLatin1String("2026-12-17T07:00:00")),
                     qPrintable(name + QLatin1Char(' ') + date.captured(0)));
        // Every run, the first included, must produce byte-identical files.
        for (const QTemporaryDir& other : runs) {
            QFile again(other.filePath(name));
            QVERIFY(again.open(QIODevice::ReadOnly));
            QVERIFY2(again.readAll() == bytes, qPrintable(other.filePath(name)));
        }
        // Still a whole document: every offset after the date is right.
        QVERIFY(PdfPage(first.filePath(name)).pageCount() >= 1);
        // The dated build must leave the same file permissions as the plain run in initTestCase.
        QCOMPARE(one.permissions(), QFile(m_dist.filePath(name)).permissions());
    }
}

void TestDocuments::toolWritesBothDocuments()
{
    QFETCH(QString, name);
    QFETCH(bool, onePage);
    // Pins the file names the tool writes under.
    QCOMPARE(name, onePage ? QStringLiteral("8710-1-FormPage2.pdf") : QStringLiteral("8710-1-Instructions.pdf"));
    const QString file = m_dist.filePath(name);
    const PdfPage first(file);
    QVERIFY(onePage ? first.pageCount() == 1 : first.pageCount() > 1);
    for (int i = 0; i < first.pageCount(); ++i) {
        const PdfPage page(file, i);
        // Every page must report 612 by 792 and carry more than 20 words.
        QCOMPARE(page.size(), QSizeF(612, 792));
        QVERIFY2(page.words().size() > 20, qPrintable(QString::number(i))); // real text on every page
    }
    // Each font reported by first must be embedded and be a LiberationSans face.
    QVERIFY(!first.fonts().isEmpty());
    for (const PdfPage::Font& f : first.fonts()) {
        QVERIFY2(f.embedded, qPrintable(f.name));
        QVERIFY2(f.name.startsWith(QLatin1String("LiberationSans")), qPrintable(f.name));
    }
    // They hold no one's data: every account may read them (0644).
    QCOMPARE(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                           QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

void TestDocuments::toolRefuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Usage errors exit with 2; each row checks only the stated part of standard error.
    QTest::newRow("no folder") << QStringList() << 2 << QStringLiteral("usage: velarin-docs DIST_DIR");
    QTest::newRow("two folders") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 2
                                 << QStringLiteral("usage:");
    // A folder that does not exist is also refused with exit code 2, and the message gives its
    // path.
    QTest::newRow("missing folder") << QStringList{QStringLiteral("/no/such/folder")} << 2
                                    << QStringLiteral("/no/such/folder is not a folder");
}

void TestDocuments::toolRefuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const ToolRun run = runDocsTool(args);
    QCOMPARE(run.exitCode, exitCode);
    // run.err is printed on failure so the tool's actual message can be seen.
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestDocuments::toolReportsUnwritableFile()
{
    // A folder in the place of the side-2 file cannot be replaced by it.
    QTemporaryDir dist;
    // A directory with the side-2 file's name sits where the tool would write that file.
    QVERIFY(QDir(dist.path()).mkdir(Side2Document::fileName()));
    const ToolRun run = runDocsTool({dist.path()});
    // Exit code 1, not the usage code 2, marks the write failure, and the message names the full
    // path.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(dist.filePath(Side2Document::fileName()) + QStringLiteral(" cannot be written")),
             qPrintable(run.err));
}

// QTEST_MAIN creates the application and runs every slot in declaration order.
QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
