#include "support/PrintedSide1.h"

#include "support/PdfPage.h"
#include "support/Side1Layout.h"

namespace velarin::test {

QString printed(const PdfPage& page, const QString& field)
{
    const Side1Layout::Field& f = Side1Layout::field(field);
    return page.textIn(PdfPage::fromTwips(f.left, f.top, f.width, f.height));
}

QSet<QString> shownMarks(const PdfPage& page)
{
    QSet<QString> out;
    for (const Side1Layout::Mark& m : Side1Layout::marks())
        for (const PdfPage::Word& w : page.wordsIn(PdfPage::fromTwips(m.left, m.top, 180, 180)))
            if (w.text == QLatin1String("X"))
                out.insert(m.name);
    return out;
}

} // namespace velarin::test
