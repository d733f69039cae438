#pragma once

// Reads back the polylines of an SVG file as Qt's SVG writer puts them: each
// inside groups that carry its stroke colour and a translation.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QLineF>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

// True once the file at path holds a whole SVG document: the program writes it
// while the test watches, so the file is there before its last line is.
inline bool svgComplete(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().trimmed().endsWith("</svg>");
}

// The points of the polylines drawn in a colour, in the order drawn, moved by
// their groups' translations; a point that repeats the one before is dropped.
inline std::vector<QPointF> polylinePoints(const QString& path, const QColor& colour)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<QPointF> points;
    std::vector<std::pair<bool, QPointF>> groups;
    const QRegularExpression matrix(QStringLiteral("matrix\\(1,0,0,1,([-0-9.e]+),([-0-9.e]+)\\)"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
            const auto m = matrix.match(xml.attributes().value(QLatin1String("transform")).toString());
            const QPointF shift =
                m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF();
            const bool ours = xml.attributes().value(QLatin1String("stroke")).toString() == colour.name();
            groups.push_back({ours, shift});
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            groups.pop_back();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("polyline") && !groups.empty() &&
                   groups.back().first) {
            for (const QString& pair :
                 xml.attributes().value(QLatin1String("points")).toString().split(' ', Qt::SkipEmptyParts)) {
                const QStringList xy = pair.split(',');
                const QPointF p = QPointF(xy[0].toDouble(), xy[1].toDouble()) + groups.back().second;
                if (points.empty() || QLineF(points.back(), p).length() > 1e-3)
                    points.push_back(p);
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return points;
}
