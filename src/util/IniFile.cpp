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

// The name in the form by which names match: each character case-folded
// on its own, as the case-insensitive comparison of strings does it.
QString folded(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            out += QChar(QChar::highSurrogate(f));
            out += QChar(QChar::lowSurrogate(f));
        } else {
            out += QChar(char16_t(f));
        }
    }
    return out;
}

} // namespace

IniFile IniFile::read(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {};
    return parse(bytes);
}

IniFile IniFile::parse(const QByteArray& bytes)
{
    IniFile ini;
    const QString text = decode(bytes);

    QHash<QString, QString>* section = nullptr;
    for (QStringView rawLine : QStringView(text).split(u'\n')) {
        QStringView line = trimBlanks(rawLine.endsWith(u'\r') ? rawLine.chopped(1) : rawLine);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                continue;
            section = &ini.m_values[folded(trimBlanks(line.mid(1, close - 1)))];
            continue;
        }
        if (!section)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString key = folded(trimBlanks(line.left(eq)));
        if (section->contains(key))
            continue;
        QStringView value = trimBlanks(line.mid(eq + 1));
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        section->insert(key, value.left(IniValueMaxLength).toString());
    }
    return ini;
}

bool IniFile::contains(QStringView section, QStringView key) const
{
    const auto s = m_values.constFind(folded(section));
    return s != m_values.cend() && s->contains(folded(key));
}

QString IniFile::value(QStringView section, QStringView key, const QString& defaultValue) const
{
    const auto s = m_values.constFind(folded(section));
    if (s == m_values.cend())
        return defaultValue;
    const QString value = s->value(folded(key));
    return value.isEmpty() ? defaultValue : value;
}

QHash<QString, QString> IniFile::section(QStringView section) const { return m_values.value(folded(section)); }

QString ReadIniString(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    return IniFile::read(file).value(section, key, defaultValue);
}

} // namespace velarin
