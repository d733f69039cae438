/*
 * Parses a benchwork line record into its colour, line width, two plan end points and an option.
 * It shows them in the properties dialog in the chosen units, with the offset passed to the point
 * rows.
 */
#include "drawing/bench_work3.h"

#include <vector>

#include "base/tokenizer.h"
#include "drawing/describe_rows.h"
#include "drawing/line_geometry.h"

BenchWork3::BenchWork3(const std::string& line) : DrawItem(line)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    setColour(parseInt(tokenAt(t, 1)));
    width = parseFloat(tokenAt(t, 2));
    // Fields 5 and 8 are skipped, and both ends are placed at height 0.
    p1 = {parseFloat(tokenAt(t, 3)), parseFloat(tokenAt(t, 4)), 0.0};
    p2 = {parseFloat(tokenAt(t, 6)), parseFloat(tokenAt(t, 7)), 0.0};
    option = parseInt(tokenAt(t, 9));
}

Point3 BenchWork3::centre()
{
    return midpoint(p1, p2);
}

void BenchWork3::describe(int number, Point3 offset, const std::string& layerName, bool centimetres,
                          DescribeHost& host)
{
    const double f = unitFactor(centimetres);
    CDescribe dialog;
    dialog.centimetres = centimetres;
    int top = addScaledPointRow(dialog, 0, "Pt 1:", p1, offset, f);
    top = addScaledPointRow(dialog, top, "Pt 2:", p2, offset, f);
    // The length is taken between the points without the offset, since the offset moves both ends
    // alike and leaves the distance unchanged.
    top = dialog.addNumberRow(top, "Length", distance3(p1, p2) * f);
    top = dialog.addNumberRow(top, "Line width", width * f);
    dialog.addTextRow(top, "Layer", layerName, 300);
    dialog.setTitle(describeTitle(number, " BenchWork"));
    dialog.show(host);
}
