#pragma once

#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>
#include <memory>

#include "check/height_profile.h"

class QChart;
class QChartView;

// The height profile drawn as a chart: height against distance along the
// route, each item's grade written over its stretch, and the problems marked
// on the line (clearance and track through track in red, grades and changes
// of grade in orange). Lengths in centimetres or inches.
class ProfileChart {
public:
    ProfileChart(const HeightProfile& profile, const QString& title, bool centimetres);
    ~ProfileChart();
    ProfileChart(const ProfileChart&) = delete;
    ProfileChart& operator=(const ProfileChart&) = delete;

    // The widget that shows the chart, laid out at a size.
    QChartView& view() { return *chartView; }
    QChart& chart();
    void layOut(const QSize& size);

    // Saves the chart at a size as SVG or PNG (by the file's extension);
    // false when the file cannot be written.
    bool save(const QString& path, const QSize& size);

    // Where a point of the profile (inches) lands in the chart's picture.
    QPointF placeOf(const ProfilePoint& p);

    // The colours the picture is drawn in, for whoever reads it back.
    static const QColor lineColour;
    static const QColor clearanceColour;
    static const QColor gradeColour;

private:
    void placeGradeLabels();

    HeightProfile profile;
    double unit;
    std::unique_ptr<QChartView> chartView;
};
