#include "util/TextUtil.h"

namespace velarin {

QString JoinPath(const QString& directory, const QString& name, const QString& separator)
{
    if (directory.endsWith(separator) || name.startsWith(separator))
        return directory + name;
    return directory + separator + name;
}

QString DigitsOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

QString FixQuotes(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        out.append(c);
        if (c == u'\'')
            out.append(c);
    }
    return out;
}

QString TrimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.mid(b, e - b);
}

QString SqlText(const QString& text) { return FixQuotes(TrimBlanks(text)); }

} // namespace velarin
