#include "print/PageTemplate.h"

#include "print/PrintError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <memory>
#include <mutex>

namespace velarin {

namespace {

using Kind = TemplateElement::Kind;
using Align = TemplateElement::Align;

[[noreturn]] void fail(const QString& what) { throw PrintError(QStringLiteral("Page template: %1").arg(what)); }

QString where(qsizetype i, const QJsonObject& e)
{
    const QString name = e.value(QLatin1String("name")).toString();
    return name.isEmpty() ? QStringLiteral("element %1").arg(i) : QStringLiteral("element %1 (%2)").arg(i).arg(name);
}

int intOf(const QJsonObject& o, const char* key, const QString& ctx)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        fail(QStringLiteral("%1: \"%2\" must be a number").arg(ctx, QLatin1String(key)));
    const double d = v.toDouble();
    if (d != double(int(d)))
        fail(QStringLiteral("%1: \"%2\" must be a whole number of twips").arg(ctx, QLatin1String(key)));
    return int(d);
}

TextStyle styleOf(const QJsonValue& v, const QString& ctx)
{
    if (!v.isObject())
        fail(QStringLiteral("%1: a style needs \"font\", \"size\" and \"bold\"").arg(ctx));
    const QJsonObject o = v.toObject();
    TextStyle s;
    s.face = o.value(QLatin1String("font")).toString();
    s.size = o.value(QLatin1String("size")).toDouble();
    s.bold = o.value(QLatin1String("bold")).toBool();
    if (s.face.isEmpty() || !(s.size > 0))
        fail(QStringLiteral("%1: a style needs a font name and a size above 0").arg(ctx));
    return s;
}

QPageSize pageSizeOf(const QJsonValue& v)
{
    static const std::map<QString, QPageSize::PageSizeId> names = {{QStringLiteral("Letter"), QPageSize::Letter},
                                                                   {QStringLiteral("Legal"), QPageSize::Legal},
                                                                   {QStringLiteral("A4"), QPageSize::A4},
                                                                   {QStringLiteral("A5"), QPageSize::A5}};
    if (v.isUndefined())
        return QPageSize(QPageSize::Letter);
    if (v.isString()) {
        const auto it = names.find(v.toString());
        if (it == names.end())
            fail(QStringLiteral("unknown page size \"%1\"").arg(v.toString()));
        return QPageSize(it->second);
    }
    const QJsonArray a = v.toArray();
    if (a.size() != 2 || !(a[0].toDouble() > 0) || !(a[1].toDouble() > 0))
        fail(QStringLiteral("a page size is a name or [width, height] in twips"));
    return QPageSize(QSizeF(a[0].toDouble() / 20.0, a[1].toDouble() / 20.0), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

Align alignOf(const QJsonValue& v, const QString& ctx)
{
    const QString a = v.toString(QStringLiteral("left"));
    if (a == QLatin1String("left"))
        return Align::Left;
    if (a == QLatin1String("center") || a == QLatin1String("centre"))
        return Align::Center;
    if (a == QLatin1String("right"))
        return Align::Right;
    fail(QStringLiteral("%1: unknown alignment \"%2\"").arg(ctx, a));
}

} // namespace

PageTemplate PageTemplate::fromJson(const QByteArray& json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        fail(QStringLiteral("not valid JSON (%1 at offset %2)").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject())
        fail(QStringLiteral("the template must be a JSON object"));
    const QJsonObject root = doc.object();

    PageTemplate t;
    t.m_name = root.value(QLatin1String("name")).toString();
    t.m_title = root.value(QLatin1String("title")).toString(t.m_name);
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    t.m_pageSize = pageSizeOf(page.value(QLatin1String("size")));
    const QString orientation = page.value(QLatin1String("orientation")).toString(QStringLiteral("portrait"));
    if (orientation == QLatin1String("portrait"))
        t.m_orientation = QPageLayout::Portrait;
    else if (orientation == QLatin1String("landscape"))
        t.m_orientation = QPageLayout::Landscape;
    else
        fail(QStringLiteral("unknown orientation \"%1\"").arg(orientation));
    const QJsonArray margins = page.value(QLatin1String("margins")).toArray();
    if (!margins.isEmpty()) {
        if (margins.size() != 4)
            fail(QStringLiteral("margins are [left, top, right, bottom] in twips"));
        t.m_margins =
            QMarginsF(margins[0].toDouble(), margins[1].toDouble(), margins[2].toDouble(), margins[3].toDouble());
    }
    if (root.contains(QLatin1String("thinLine")))
        t.m_thinLine = intOf(root, "thinLine", QStringLiteral("the template"));
    if (t.m_thinLine <= 0)
        fail(QStringLiteral("\"thinLine\" must be above 0"));

    // The elements belong to the Detail band; the bands before it push it down.
    bool detailSeen = false;
    for (const QJsonValue& bv : root.value(QLatin1String("bands")).toArray()) {
        const QJsonObject b = bv.toObject();
        Band band{b.value(QLatin1String("name")).toString(), intOf(b, "height", QStringLiteral("a band"))};
        if (band.name == QLatin1String("Detail"))
            detailSeen = true;
        else if (!detailSeen)
            t.m_detailOffset += band.height;
        t.m_bands.append(band);
    }
    if (!t.m_bands.isEmpty() && !detailSeen)
        fail(QStringLiteral("the bands have no Detail band"));

    QHash<QString, TextStyle> styles;
    const QJsonObject styleTable = root.value(QLatin1String("styles")).toObject();
    for (auto it = styleTable.begin(); it != styleTable.end(); ++it)
        styles.insert(it.key(), styleOf(it.value(), QStringLiteral("style \"%1\"").arg(it.key())));

    const QJsonArray elements = root.value(QLatin1String("elements")).toArray();
    t.m_elements.reserve(elements.size());
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (!elements[i].isObject())
            fail(QStringLiteral("element %1 is not an object").arg(i));
        const QJsonObject o = elements[i].toObject();
        const QString ctx = where(i, o);
        TemplateElement e;
        e.name = o.value(QLatin1String("name")).toString();
        if (e.name.isEmpty())
            fail(QStringLiteral("%1 has no name").arg(ctx));
        if (t.m_index.contains(e.name))
            fail(QStringLiteral("%1: the name is used twice").arg(ctx));
        e.role = o.value(QLatin1String("role")).toString();
        e.visible = o.value(QLatin1String("visible")).toBool(true);
        e.weight = o.contains(QLatin1String("weight")) ? intOf(o, "weight", ctx) : 1;
        if (e.weight < 0 || e.weight > 2)
            fail(QStringLiteral("%1: \"weight\" is 0, 1 (thin) or 2 (heavy)").arg(ctx));

        const QString kind = o.value(QLatin1String("kind")).toString();
        if (kind == QLatin1String("line")) {
            e.kind = Kind::Line;
            e.x1 = intOf(o, "x1", ctx);
            e.y1 = intOf(o, "y1", ctx);
            e.x2 = intOf(o, "x2", ctx);
            e.y2 = intOf(o, "y2", ctx);
        } else {
            e.left = intOf(o, "left", ctx);
            e.top = intOf(o, "top", ctx);
            e.width = intOf(o, "width", ctx);
            e.height = intOf(o, "height", ctx);
            if (e.width < 0 || e.height < 0)
                fail(QStringLiteral("%1: negative size").arg(ctx));
            if (kind == QLatin1String("label")) {
                e.kind = Kind::Label;
                const QJsonValue sv = o.value(QLatin1String("style"));
                if (sv.isString()) {
                    if (!styles.contains(sv.toString()))
                        fail(QStringLiteral("%1: unknown style \"%2\"").arg(ctx, sv.toString()));
                    e.style = styles.value(sv.toString());
                } else {
                    e.style = styleOf(sv, ctx);
                }
                e.align = alignOf(o.value(QLatin1String("align")), ctx);
                e.text = o.value(QLatin1String("text")).toString();
                e.wrap = o.value(QLatin1String("wrap")).toBool(false);
            } else if (kind == QLatin1String("box")) {
                e.kind = Kind::Box;
                const QString fill = o.value(QLatin1String("fill")).toString();
                if (!fill.isEmpty()) {
                    e.fill = QColor::fromString(fill);
                    if (!e.fill.isValid())
                        fail(QStringLiteral("%1: unknown fill colour \"%2\"").arg(ctx, fill));
                }
            } else if (kind == QLatin1String("picture")) {
                e.kind = Kind::Picture;
                e.image = o.value(QLatin1String("image")).toString();
                if (!t.m_images.contains(e.image)) {
                    QImage img(e.image);
                    if (img.isNull())
                        fail(QStringLiteral("%1: the picture %2 cannot be read").arg(ctx, e.image));
                    t.m_images.insert(e.image, img);
                }
            } else {
                fail(QStringLiteral("%1: unknown kind \"%2\"").arg(ctx, kind));
            }
        }
        t.m_index.insert(e.name, int(t.m_elements.size()));
        t.m_elements.append(std::move(e));
    }
    return t;
}

const PageTemplate& PageTemplate::fromResource(const char* resource)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<const PageTemplate>> cache;
    const std::lock_guard lock(mutex);
    const QString path = QString::fromUtf8(resource);
    auto it = cache.find(path);
    if (it == cache.end()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("%1 cannot be read (%2)").arg(path, f.errorString()));
        auto parsed = std::make_unique<const PageTemplate>(fromJson(f.readAll()));
        it = cache.emplace(path, std::move(parsed)).first;
    }
    return *it->second;
}

} // namespace velarin
