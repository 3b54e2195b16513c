#include "record/RecordJson.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace velarin::RecordJson {

namespace {

using Kind = cls8710::Kind;

const char* typeName(Kind k)
{
    switch (k) {
    case Kind::Bool:
        return "true or false";
    case Kind::Int16:
        return "a whole number from -32768 to 32767";
    case Kind::Text:
    case Kind::TextAsHeld:
        return "a text";
    case Kind::Date:
        return "a date \"yyyy-mm-dd\"";
    case Kind::Hours:
        return "a number";
    }
    return "?";
}

QVariant valueOf(const cls8710::Field& f, const QJsonValue& v)
{
    switch (f.kind) {
    case Kind::Bool:
        if (v.isBool())
            return v.toBool();
        break;
    case Kind::Int16:
        if (v.isDouble()) {
            const double d = v.toDouble();
            if (d == std::floor(d) && d >= -32768 && d <= 32767)
                return int(d);
        }
        break;
    case Kind::Text:
    case Kind::TextAsHeld:
        if (v.isString())
            return v.toString();
        break;
    case Kind::Date:
        if (v.isString()) {
            const QString s = v.toString();
            const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
            if (s.size() == 10 && d.isValid())
                return d;
        }
        break;
    case Kind::Hours:
        if (v.isDouble() && std::isfinite(v.toDouble()))
            return v.toDouble();
        break;
    }
    return {};
}

} // namespace

cls8710 read(const QByteArray& json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        throw RecordJsonError(QStringLiteral("not valid JSON: %1 at offset %2").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject())
        throw RecordJsonError(QStringLiteral("the record must be a JSON object"));
    const QJsonObject o = doc.object();
    cls8710 record;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const cls8710::Field* f = cls8710::field(it.key());
        if (!f)
            throw RecordJsonError(QStringLiteral("unknown key \"%1\"").arg(it.key()));
        const QVariant v = valueOf(*f, it.value());
        if (!v.isValid())
            throw RecordJsonError(QStringLiteral("\"%1\" must be %2").arg(it.key(), QLatin1String(typeName(f->kind))));
        record.setValue(*f, v);
    }
    return record;
}

QByteArray write(const cls8710& record)
{
    QJsonObject o;
    for (const cls8710::Field& f : cls8710::fields()) {
        const QVariant v = record.value(f);
        const QString key = QLatin1String(f.name);
        switch (f.kind) {
        case Kind::Bool:
            o.insert(key, v.toBool());
            break;
        case Kind::Int16:
            o.insert(key, v.toInt());
            break;
        case Kind::Text:
        case Kind::TextAsHeld:
            o.insert(key, v.toString());
            break;
        case Kind::Date:
            o.insert(key, v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
            break;
        case Kind::Hours:
            o.insert(key, v.toDouble());
            break;
        }
    }
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

} // namespace velarin::RecordJson
