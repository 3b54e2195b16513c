#include "support/PdfPage.h"

#include <poppler-qt6.h>

#include <stdexcept>

namespace velarin::test {

namespace {
std::unique_ptr<Poppler::Document> open(const QString& file)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(file);
    if (!doc || doc->isLocked())
        throw std::runtime_error("poppler cannot read " + file.toStdString());
    return doc;
}
} // namespace

PdfPage::PdfPage(const QString& file, int index) : m_file(file), m_index(index)
{
    const auto doc = open(file);
    m_pageCount = doc->numPages();
    const auto page = doc->page(index);
    if (!page)
        throw std::runtime_error("no page " + std::to_string(index) + " in " + file.toStdString());
    m_size = page->pageSizeF();
    for (const auto& box : page->textList())
        m_words.append(Word{box->text(), box->boundingBox()});
    for (const Poppler::FontInfo& f : doc->fonts())
        m_fonts.append(Font{f.name(), f.isEmbedded()});
}

QList<PdfPage::Word> PdfPage::wordsIn(const QRectF& rect) const
{
    QList<Word> out;
    for (const Word& w : m_words)
        if (rect.contains(w.box.center()))
            out.append(w);
    return out;
}

QString PdfPage::textIn(const QRectF& rect) const
{
    QStringList parts;
    for (const Word& w : wordsIn(rect))
        parts.append(w.text);
    return parts.join(QLatin1Char(' '));
}

std::optional<QRectF> PdfPage::find(const QString& phrase, int* count) const
{
    const QStringList parts = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::optional<QRectF> first;
    int found = 0;
    if (!parts.isEmpty()) {
        for (qsizetype i = 0; i + parts.size() <= m_words.size(); ++i) {
            bool match = true;
            QRectF box;
            for (qsizetype j = 0; j < parts.size() && match; ++j) {
                match = m_words[i + j].text == parts[j];
                box = box.isNull() ? m_words[i + j].box : box.united(m_words[i + j].box);
            }
            if (match) {
                ++found;
                if (!first)
                    first = box;
            }
        }
    }
    if (count)
        *count = found;
    return first;
}

QImage PdfPage::render(double dpi) const
{
    const auto doc = open(m_file);
    doc->setRenderHint(Poppler::Document::Antialiasing, false);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, false);
    return doc->page(m_index)->renderToImage(dpi, dpi);
}

QRectF PdfPage::fromTwips(int left, int top, int width, int height, int bandOffset)
{
    return QRectF(left / 20.0, (top + bandOffset) / 20.0, width / 20.0, height / 20.0);
}

} // namespace velarin::test
