/*
 * Draws the 16 x 15 toolbar picture of a standard view as a small box. Each face is filled by face
 * with a shade of grey and outlined by the dark pen set up before the switch.
 */
#include "ui/view_pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace {

// One face of the box, filled in a shade of grey.
void face(QPainter& p, const QPolygonF& corners, int grey)
{
    p.setBrush(QColor(grey, grey, grey));
    p.drawPolygon(corners);
}

} // namespace

QIcon standardViewPicture(StandardView view)
{
    QPixmap picture(16, 15);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (view) {
    case StandardView::Top:
        // The lid, with a track across it.
        face(p, QPolygonF({{2, 2}, {14, 2}, {14, 13}, {2, 13}}), 0xE8);
        p.drawLine(QPointF(4, 7.5), QPointF(12, 7.5));
        break;
    case StandardView::Oblique:
        // The top face is lightest, the left side middle and the right side darkest, so the three
        // faces read as one solid box lit from above.
        face(p, QPolygonF({{1.5, 5.5}, {8, 1.5}, {14.5, 5.5}, {8, 9.5}}), 0xE8);
        face(p, QPolygonF({{1.5, 5.5}, {8, 9.5}, {8, 13.5}, {1.5, 9.5}}), 0xB0);
        face(p, QPolygonF({{8, 9.5}, {14.5, 5.5}, {14.5, 9.5}, {8, 13.5}}), 0x80);
        break;
    case StandardView::Front:
        face(p, QPolygonF({{1.5, 6}, {14.5, 6}, {14.5, 13}, {1.5, 13}}), 0xB0);
        // The letter is centred in the band above the face, in the painter's default font.
        p.drawText(QRectF(0, -1, 16, 8), Qt::AlignCenter, QStringLiteral("F"));
        break;
    case StandardView::Side:
        face(p, QPolygonF({{4, 6}, {12, 6}, {12, 13}, {4, 13}}), 0x80);
        p.drawText(QRectF(0, -1, 16, 8), Qt::AlignCenter, QStringLiteral("S"));
        break;
    }
    p.end();
    return QIcon(picture);
}
