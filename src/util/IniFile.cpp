#include "util/IniFile.h"

#include <QFile>
#include <QStringDecoder>

namespace velarin {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// The file is 8-bit text: UTF-8 when it decodes cleanly, Latin-1 otherwise.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace

QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return defaultValue;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return defaultValue;
    const QString text = decode(bytes);

    bool inSection = false;
    for (QStringView rawLine : QStringView(text).split(u'\n')) {
        QStringView line = trimBlanks(rawLine.endsWith(u'\r') ? rawLine.chopped(1) : rawLine);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                continue;
            inSection = trimBlanks(line.mid(1, close - 1)).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        if (trimBlanks(line.left(eq)).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QStringView value = trimBlanks(line.mid(eq + 1));
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (value.isEmpty())
            return defaultValue;
        return value.left(IniValueMaxLength).toString();
    }
    return defaultValue;
}

} // namespace velarin
