/*
 * Draws the toolbar button pictures and the program icon in code. Each public function hands a
 * drawing lambda to drawn, which prepares a transparent, antialiased pixmap (16 x 15 unless a size
 * is given) with a dark, round-capped pen, runs the lambda and wraps the result in an icon.
 * arrowHead fills a triangle in the current pen colour for the arrow pictures. Pen and brush
 * changes made inside a lambda stay with that one painter, since each call paints on its own new
 * pixmap.
 */
#include "ui/toolbar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {
constexpr int Width = 16;
constexpr int Height = 15;

QIcon drawn(const std::function<void(QPainter&)>& draw, int width = Width, int height = Height)
{
    QPixmap picture(width, height);
    // A new QPixmap's content is uninitialised, so it is filled with transparency first; otherwise
    // the area around the drawing would hold stray pixels instead of staying see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
    // The painter is ended before the pixmap is handed to QIcon, so the drawing is complete when
    // the icon takes it.
    painter.end();
    return QIcon(picture);
}

// tip is the point of the head, back the middle of its base and side the offset from back to each
// end of the base. Example: tip (8, 0.5), back (8, 3.5) and side (2.5, 0) give a base from (5.5,
// 3.5) to (10.5, 3.5).
void arrowHead(QPainter& p, QPointF tip, QPointF back, QPointF side)
{
    QPolygonF head;
    head << tip << back + side << back - side;
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    // The brush is cleared again so that shapes drawn after the head are outlined, not filled.
    p.setBrush(Qt::NoBrush);
}
} // namespace

QIcon zoomPicture()
{
    // A magnifying glass.
    return drawn([](QPainter& p) {
        p.drawEllipse(QPointF(6, 6), 4.5, 4.5);
        // The thicker pen is for the handle only; the ring above is drawn with the 1.4 pen set up
        // in drawn.
        p.setPen(QPen(p.pen().color(), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 13.5));
    });
}

QIcon panPicture()
{
    // Arrows to the four sides.
    return drawn([](QPainter& p) {
        p.drawLine(QPointF(8, 2), QPointF(8, 13));
        p.drawLine(QPointF(2.5, 7.5), QPointF(13.5, 7.5));
        arrowHead(p, {8, 0.5}, {8, 3.5}, {2.5, 0});
        arrowHead(p, {8, 14.5}, {8, 11.5}, {2.5, 0});
        arrowHead(p, {1, 7.5}, {4, 7.5}, {0, 2.5});
        arrowHead(p, {15, 7.5}, {12, 7.5}, {0, 2.5});
    });
}

QIcon turnPicture()
{
    // An arrow around a vertical axis.
    return drawn([](QPainter& p) {
        p.drawLine(QPointF(8, 1), QPointF(8, 14));
        QPainterPath arc;
        arc.arcMoveTo(QRectF(1.5, 4.5, 13, 6), 200);
        // The 300-degree sweep from 200 degrees ends at 140, leaving a 60-degree gap on the left
        // of the ellipse.
        arc.arcTo(QRectF(1.5, 4.5, 13, 6), 200, 300);
        p.drawPath(arc);
        arrowHead(p, {2.2, 6.4}, {4.8, 5.0}, {0.4, 1.6});
    });
}

QIcon rollPicture()
{
    // A circular arrow round the line of sight.
    return drawn([](QPainter& p) {
        p.setBrush(p.pen().color());
        p.drawEllipse(QPointF(8, 7.5), 1.3, 1.3);
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.arcMoveTo(QRectF(2, 1.5, 12, 12), 120);
        // Sweeping 280 degrees from 120 ends at 40, leaving an 80-degree gap at the top of the
        // circle.
        arc.arcTo(QRectF(2, 1.5, 12, 12), 120, 280);
        p.drawPath(arc);
        arrowHead(p, {5, 2.4}, {7.8, 1.6}, {0.5, 1.8});
    });
}

QIcon fitPicture()
{
    // A frame with its four corners pointing outwards.
    return drawn([](QPainter& p) {
        p.drawRect(QRectF(4.5, 4, 7, 7));
        p.drawLine(QPointF(1, 1), QPointF(4, 4));
        p.drawLine(QPointF(15, 1), QPointF(12, 4));
        p.drawLine(QPointF(1, 14), QPointF(4, 11));
        p.drawLine(QPointF(15, 14), QPointF(12, 11));
    });
}

QIcon programIcon()
{
    // Two rails curving over a green embankment.
    return drawn(
        [](QPainter& p) {
            // With no pen, the rounded square is filled without an outline.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x3a, 0x7d, 0x44));
            p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
            p.setBrush(Qt::NoBrush);
            // The 14-wide flat-capped stroke is the bed under the rails. The two thin rails are
            // the same curve shifted 4 left and 3 up, and 4 right and 3 down.
            p.setPen(QPen(QColor(0x9a, 0x7b, 0x4f), 14, Qt::SolidLine, Qt::FlatCap));
            QPainterPath track;
            track.moveTo(8, 56);
            track.cubicTo(20, 20, 44, 44, 56, 8);
            p.drawPath(track);
            p.setPen(QPen(QColor(0xe0, 0xe0, 0xe0), 2));
            QPainterPath left = track.translated(-4, -3);
            QPainterPath right = track.translated(4, 3);
            p.drawPath(left);
            p.drawPath(right);
        },
        64, 64);
}

QIcon ridePicture()
{
    // A locomotive seen from the front: a dark body under a rounded roof, two
    // cab windows, a lit headlight and a buffer beam on the rails.
    return drawn([](QPainter& p) {
        const QColor body(0x20, 0x20, 0x20);
        // Everything up to the rail line is drawn as a fill only, so the body, windows and
        // headlight have no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        QPainterPath shape;
        shape.moveTo(2.5, 12);
        shape.lineTo(2.5, 5);
        shape.quadTo(8, 0.5, 13.5, 5);
        shape.lineTo(13.5, 12);
        shape.closeSubpath();
        p.drawPath(shape);
        // The buffer beam is a band wider than the body, laid across its foot.
        p.fillRect(QRectF(1, 11, 14, 2), body);
        p.setBrush(QColor(0xb8, 0xd8, 0xf0));
        p.drawRect(QRectF(4, 4.5, 3, 2.5));
        p.drawRect(QRectF(9, 4.5, 3, 2.5));
        p.setBrush(QColor(0xff, 0xd8, 0x20));
        p.drawEllipse(QPointF(8, 9.2), 1.6, 1.6);
        p.setPen(QPen(body, 1.0));
        p.drawLine(QPointF(0.5, 14.5), QPointF(15.5, 14.5));
    });
}
