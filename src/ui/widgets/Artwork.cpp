#include "ui/widgets/Artwork.h"

#include "ui/widgets/UiFonts.h"
#include "util/Twips.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace velarin::Artwork {

namespace {

const QColor Navy(0x0B, 0x2A, 0x5B);
const QColor DeepNavy(0x06, 0x1A, 0x3A);

// A swept-wing aircraft seen from above, nose up, within -1..1 on both axes.
QPainterPath aircraft()
{
    static const QPointF half[] = {{0.0, -1.0},  {0.055, -0.93}, {0.075, -0.78}, {0.08, -0.26},
                                   {0.98, 0.16}, {0.98, 0.26},   {0.08, 0.10},   {0.068, 0.62},
                                   {0.36, 0.80}, {0.36, 0.89},   {0.045, 0.86},  {0.0, 0.97}};
    QPolygonF outline;
    for (const QPointF& p : half)
        outline << p;
    for (int i = int(std::size(half)) - 2; i > 0; --i)
        outline << QPointF(-half[i].x(), half[i].y());
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

// Draws the aircraft centred at `centre`, `size` pixels from wing tip to wing
// tip, heading `heading` degrees clockwise from straight up.
void drawAircraft(QPainter& p, QPointF centre, double size, double heading, const QBrush& brush)
{
    p.save();
    p.translate(centre);
    p.rotate(heading);
    p.scale(size / 2.0, size / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(aircraft());
    p.restore();
}

void drawCloud(QPainter& p, QPointF at, double scale, int alpha)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, alpha));
    QPainterPath cloud;
    cloud.addEllipse(QPointF(0, 0), 26 * scale, 9 * scale);
    cloud.addEllipse(QPointF(-14 * scale, -4 * scale), 13 * scale, 9 * scale);
    cloud.addEllipse(QPointF(8 * scale, -8 * scale), 15 * scale, 11 * scale);
    cloud.addEllipse(QPointF(22 * scale, -1 * scale), 12 * scale, 7 * scale);
    cloud.setFillRule(Qt::WindingFill); // the union of the puffs, filled once
    p.translate(at);
    p.drawPath(cloud);
    p.restore();
}

// The round badge with the aircraft, used by the logo and the icon.
void drawBadge(QPainter& p, QPointF centre, double radius)
{
    p.save();
    QRadialGradient face(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.5);
    face.setColorAt(0.0, QColor(0x2F, 0x6F, 0xB8));
    face.setColorAt(0.55, QColor(0x12, 0x3F, 0x7D));
    face.setColorAt(1.0, DeepNavy);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(face);
    p.drawEllipse(centre, radius * 0.9, radius * 0.9);
    // A thin gold ring and a climbing track line.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF2, 0xB6, 0x3C), std::max(1.0, radius * 0.04)));
    p.drawEllipse(centre, radius * 0.78, radius * 0.78);
    QPainterPath track;
    track.moveTo(centre + QPointF(-radius * 0.62, radius * 0.42));
    track.quadTo(centre + QPointF(-radius * 0.1, radius * 0.36), centre + QPointF(radius * 0.16, -radius * 0.08));
    p.setPen(QPen(QColor(255, 255, 255, 150), std::max(1.0, radius * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(track);
    drawAircraft(p, centre + QPointF(radius * 0.2, -radius * 0.16), radius * 1.05, 45.0, QColor(255, 255, 255));
    p.restore();
}

QPixmap drawMainBackground()
{
    const QSize size = twipsSize(9480, 6315);
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(0xF4, 0xF8, 0xFD));
    sky.setColorAt(0.22, QColor(0xDC, 0xE9, 0xF7));
    sky.setColorAt(0.65, QColor(0x9D, 0xC0, 0xE4));
    sky.setColorAt(1.0, QColor(0x5C, 0x8B, 0xC1));
    p.fillRect(pm.rect(), sky);

    drawCloud(p, QPointF(132, 156), 0.7, 90);
    drawCloud(p, QPointF(16, 222), 0.55, 80);
    drawCloud(p, QPointF(520, 18), 0.9, 120);
    drawCloud(p, QPointF(40, 405), 1.6, 60);

    // Contrail and aircraft crossing the top right.
    QPainterPath trail;
    trail.moveTo(300, 92);
    trail.cubicTo(400, 82, 500, 58, 586, 22);
    QLinearGradient trailFade(300, 92, 586, 22);
    trailFade.setColorAt(0.0, QColor(255, 255, 255, 0));
    trailFade.setColorAt(1.0, QColor(255, 255, 255, 230));
    p.setPen(QPen(QBrush(trailFade), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(trail);
    drawAircraft(p, QPointF(597, 17), 20, 66.0, QColor(0x0B, 0x2A, 0x5B, 200));

    // Title.
    const int textLeft = twips(2580);
    QFont title = UiFonts::verdana(19, true);
    p.setFont(title);
    p.setPen(Navy);
    p.drawText(QPointF(textLeft, 44), QStringLiteral("Kestrane 8710-1"));
    QFont sub = UiFonts::verdana(8.25);
    p.setFont(sub);
    p.setPen(QColor(0x24, 0x46, 0x6F));
    p.drawText(QPointF(textLeft + 1, 63), QStringLiteral("FAA Form 8710-1  \u00B7  Airman Certificate and/or Rating "
                                                         "Application"));
    p.setPen(QPen(QColor(0xF2, 0xB6, 0x3C), 2));
    p.drawLine(QPointF(textLeft + 1, 72), QPointF(textLeft + 150, 72));
    p.setPen(QPen(QColor(0x0B, 0x2A, 0x5B, 90), 1));
    p.drawLine(QPointF(textLeft + 150, 72), QPointF(twips(8415) - 12, 72));

    // Logo in the area the click area covers.
    const QRect logo = logoRect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(logo).adjusted(2, 1, -2, -1), 10, 10);
    drawBadge(p, QPointF(logo.center().x() + 0.5, logo.top() + 41), 37);
    QFont name = UiFonts::verdana(11, true);
    p.setFont(name);
    p.setPen(Navy);
    p.drawText(QRectF(logo.left(), logo.top() + 80, logo.width(), 20), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("velarin"));

    // A runway leading from the side buttons into the distance.
    const double baseY = 240, horizonY = 138, cx = 66;
    QPolygonF runway;
    runway << QPointF(cx - 44, baseY) << QPointF(cx + 44, baseY) << QPointF(cx + 5, horizonY)
           << QPointF(cx - 5, horizonY);
    QLinearGradient tarmac(0, horizonY, 0, baseY);
    tarmac.setColorAt(0.0, QColor(0x4A, 0x5A, 0x70, 40));
    tarmac.setColorAt(1.0, QColor(0x33, 0x40, 0x52, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(tarmac);
    p.drawPolygon(runway);
    for (int i = 0; i < 6; ++i) {
        const double t0 = std::pow(i / 6.0, 1.6), t1 = std::pow((i + 0.5) / 6.0, 1.6);
        const double y0 = baseY - (baseY - horizonY) * t0, y1 = baseY - (baseY - horizonY) * t1;
        const double w0 = 2.2 * (1 - t0) + 0.4, w1 = 2.2 * (1 - t1) + 0.4;
        QPolygonF dash;
        dash << QPointF(cx - w0, y0) << QPointF(cx + w0, y0) << QPointF(cx + w1, y1) << QPointF(cx - w1, y1);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawPolygon(dash);
    }
    for (int i = 0; i < 7; ++i) {
        const double t = std::pow(i / 7.0, 1.5);
        const double y = baseY - (baseY - horizonY) * t;
        const double half = 44 - 39 * t + 3;
        const double r = 1.8 * (1 - t) + 0.6;
        p.setBrush(QColor(0xFF, 0xE0, 0x8A, 230));
        p.drawEllipse(QPointF(cx - half, y), r, r);
        p.drawEllipse(QPointF(cx + half, y), r, r);
    }
    p.end();
    return pm;
}

QPixmap drawDialogBackground()
{
    const QSize size = twipsSize(6420, 4560);
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(0, 0, 0, size.height());
    wash.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    wash.setColorAt(0.55, QColor(0xF3, 0xF7, 0xFC));
    wash.setColorAt(1.0, QColor(0xD9, 0xE6, 0xF4));
    p.fillRect(pm.rect(), wash);
    // A faint aircraft low on the left, within the smallest dialog (185 high).
    drawAircraft(p, QPointF(46, 140), 70, 52.0, QColor(0x0B, 0x2A, 0x5B, 18));
    p.setPen(QPen(QColor(0x0B, 0x2A, 0x5B, 40), 1));
    p.drawLine(QPointF(0, size.height() - 1.5), QPointF(size.width(), size.height() - 1.5));
    p.end();
    return pm;
}

QPixmap drawSplash()
{
    const QSize size(440, 330);
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const double horizon = 236;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0.0, QColor(0x03, 0x0C, 0x22));
    sky.setColorAt(0.45, QColor(0x0E, 0x2E, 0x63));
    sky.setColorAt(0.85, QColor(0x3C, 0x5E, 0x96));
    sky.setColorAt(1.0, QColor(0xF0, 0xA3, 0x5A));
    p.fillRect(QRectF(0, 0, size.width(), horizon), sky);
    QLinearGradient ground(0, horizon, 0, size.height());
    ground.setColorAt(0.0, QColor(0x1A, 0x1C, 0x28));
    ground.setColorAt(1.0, QColor(0x05, 0x06, 0x0B));
    p.fillRect(QRectF(0, horizon, size.width(), size.height() - horizon), ground);

    // A few stars.
    p.setPen(Qt::NoPen);
    const QPointF stars[] = {{24, 18},  {70, 40}, {132, 12}, {190, 30}, {248, 9},  {300, 44}, {352, 20},
                             {410, 36}, {38, 70}, {228, 64}, {396, 78}, {160, 52}, {276, 22}, {430, 12}};
    for (const QPointF& s : stars) {
        p.setBrush(QColor(255, 255, 255, 140 + int(s.x()) % 100));
        p.drawEllipse(s, 0.9, 0.9);
    }

    // Runway in perspective with its edge lights.
    const double cx = 300, nearY = double(size.height()), nearHalf = 120, farHalf = 6;
    QPolygonF runway;
    runway << QPointF(cx - nearHalf, nearY) << QPointF(cx + nearHalf, nearY) << QPointF(cx + farHalf, horizon)
           << QPointF(cx - farHalf, horizon);
    QLinearGradient tarmac(0, horizon, 0, nearY);
    tarmac.setColorAt(0.0, QColor(0x3A, 0x3E, 0x4C));
    tarmac.setColorAt(1.0, QColor(0x22, 0x25, 0x2F));
    p.setBrush(tarmac);
    p.drawPolygon(runway);
    for (int i = 0; i < 12; ++i) {
        const double t = std::pow(i / 12.0, 1.8);
        const double y = nearY - (nearY - horizon) * t;
        const double half = nearHalf - (nearHalf - farHalf) * t;
        const double r = 3.2 * (1 - t) + 0.7;
        QRadialGradient glow(QPointF(0, 0), r * 3);
        glow.setColorAt(0.0, QColor(0xFF, 0xE6, 0x9A, 255));
        glow.setColorAt(1.0, QColor(0xFF, 0xC8, 0x50, 0));
        for (double x : {cx - half - 3, cx + half + 3}) {
            p.save();
            p.translate(x, y);
            p.setBrush(glow);
            p.drawEllipse(QPointF(0, 0), r * 3, r * 3);
            p.restore();
        }
    }
    for (int i = 0; i < 8; ++i) {
        const double t0 = std::pow(i / 8.0, 1.7), t1 = std::pow((i + 0.45) / 8.0, 1.7);
        const double y0 = nearY - (nearY - horizon) * t0, y1 = nearY - (nearY - horizon) * t1;
        const double w0 = 4 * (1 - t0) + 0.4, w1 = 4 * (1 - t1) + 0.4;
        QPolygonF dash;
        dash << QPointF(cx - w0, y0) << QPointF(cx + w0, y0) << QPointF(cx + w1, y1) << QPointF(cx - w1, y1);
        p.setBrush(QColor(255, 255, 255, 190));
        p.drawPolygon(dash);
    }

    // Climbing aircraft with its trail.
    QPainterPath trail;
    trail.moveTo(300, 236);
    trail.cubicTo(318, 190, 340, 150, 372, 108);
    QLinearGradient fade(300, 236, 372, 108);
    fade.setColorAt(0.0, QColor(255, 255, 255, 0));
    fade.setColorAt(1.0, QColor(255, 255, 255, 170));
    p.setPen(QPen(QBrush(fade), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trail);
    drawAircraft(p, QPointF(386, 90), 58, 38.0, QColor(255, 255, 255));

    // Name and title.
    p.setPen(QColor(255, 255, 255));
    p.setFont(UiFonts::verdana(32, true));
    p.drawText(QPointF(26, 84), QStringLiteral("velarin"));
    p.setPen(QColor(0xF2, 0xB6, 0x3C));
    p.setFont(UiFonts::verdana(13, true));
    p.drawText(QPointF(29, 112), QStringLiteral("Kestrane 8710-1"));
    p.setPen(QColor(0xC8, 0xD8, 0xEE));
    p.setFont(UiFonts::verdana(8.25));
    p.drawText(QRectF(29, 122, 230, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Airman Certificate and/or Rating Application, FAA Form 8710-1, filled out, "
                              "kept on record and printed."));
    p.setPen(QColor(0x9A, 0xA8, 0xBE));
    p.setFont(UiFonts::verdana(7.5));
    p.drawText(QRectF(26, 300, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version ") + QStringLiteral(VELARIN_VERSION));
    p.end();
    return pm;
}

QPixmap drawIcon(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawBadge(p, QPointF(side / 2.0, side / 2.0), side / 2.0 - 0.5);
    p.end();
    return pm;
}

} // namespace

QRect logoRect() { return twipsRect(150, 240, 1995, 1515); }

QPixmap mainBackground() { return drawMainBackground(); }

QPixmap dialogBackground() { return drawDialogBackground(); }

QPixmap splash() { return drawSplash(); }

QIcon appIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawIcon(side));
    return icon;
}

} // namespace velarin::Artwork
