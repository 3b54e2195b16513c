#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace velarin::test {

// One page of a PDF file as poppler reads it: the words with their boxes in
// points (from the top-left corner), the page size and the fonts. Used to
// check what the program wrote with a reader that is not the program's own.
class PdfPage
{
public:
    struct Word
    {
        QString text;
        QRectF box;
    };
    struct Font
    {
        QString name;
        bool embedded = false;
    };

    // Reads page `index` of `file`; throws std::runtime_error when poppler
    // cannot.
    explicit PdfPage(const QString& file, int index = 0);

    int pageCount() const { return m_pageCount; }
    QSizeF size() const { return m_size; }
    const QList<Word>& words() const { return m_words; }
    const QList<Font>& fonts() const { return m_fonts; }

    // Words whose centre lies inside `rect`, in reading order.
    QList<Word> wordsIn(const QRectF& rect) const;
    // Those words joined by single blanks.
    QString textIn(const QRectF& rect) const;
    // The consecutive words that spell `phrase` (blanks between words), as
    // one box; nothing when the phrase is not on the page. With several
    // matches the first is returned and `count` tells how many there were.
    std::optional<QRectF> find(const QString& phrase, int* count = nullptr) const;
    bool contains(const QString& phrase) const { return find(phrase).has_value(); }

    // The page drawn at `dpi` (white background).
    QImage render(double dpi) const;

    // A template rectangle in twips (Detail band, 90 twips below the top of
    // the sheet) in page points.
    static QRectF fromTwips(int left, int top, int width, int height, int bandOffset = 90);

private:
    QString m_file;
    int m_index = 0;
    int m_pageCount = 0;
    QSizeF m_size;
    QList<Word> m_words;
    QList<Font> m_fonts;
};

} // namespace velarin::test
