#include "drawing/poly_line3.h"

#include <GL/gl.h>
#include <algorithm>

#include "base/tokenizer.h"
#include "mesh/gl_messages.h"
#include "mesh/immediate.h"

PolyLine3::PolyLine3(const std::string& line) : DrawItem(line)
{
    filled = !line.empty() && line[0] == 'F';
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    setColour(parseInt(tokenAt(t, 1)));
    width = parseFloat(tokenAt(t, 2));
    acceptsPoints = true;
}

void PolyLine3::addPoint(const std::string& pointLine)
{
    const TokenViews t = LineTokenizer(pointLine).splitViews(" \t");
    const Point3 p{parseFloat(tokenAt(t, 0)), parseFloat(tokenAt(t, 1)), parseFloat(tokenAt(t, 2))};
    points.push_back(p);
}

Point3 PolyLine3::centre()
{
    if (points.empty())
        return {};
    Point3 sum;
    for (const Point3& p : points) {
        sum.x += p.x;
        sum.y += p.y;
        sum.z += p.z;
    }
    const double n = static_cast<double>(points.size());
    return {sum.x / n, sum.y / n, sum.z / n};
}

void PolyLine3::lineLoop(const double* z) const
{
    gli::begin(GL_LINE_STRIP);
    for (const Point3& p : points)
        gli::vertex(p.x, p.y, z ? *z : p.z);
    gli::vertex(points.front().x, points.front().y, z ? *z : points.front().z);
    gli::end();
}

void PolyLine3::drawPrismWalls() const
{
    const bool culling = gli::culling();
    gli::setCulling(false);
    gli::begin(GL_TRIANGLE_STRIP);
    for (const Point3& p : points) {
        gli::vertex(p.x, p.y, p.z);
        gli::vertex(p.x, p.y, baseHeight);
    }
    gli::vertex(points.front().x, points.front().y, points.front().z);
    gli::vertex(points.front().x, points.front().y, baseHeight);
    gli::end();
    gli::colorUb(255 - red, 255 - green, 255 - blue);
    gli::begin(GL_LINES);
    for (const Point3& p : points) {
        gli::vertex(p.x, p.y, p.z);
        gli::vertex(p.x, p.y, baseHeight);
    }
    gli::end();
    lineLoop(nullptr);
    lineLoop(&baseHeight);
    if (culling)
        gli::setCulling(true);
}

void PolyLine3::buildGeometry()
{
    band.paths.clear();
    if (points.empty())
        return;
    if (filled) {
        for (const Point3& p : points)
            addBandPoint(band, p.x, p.y, p.z);
        buildBandList(band, red, green, blue);
    }
    listCurrent = false;
}

void PolyLine3::compileOutline()
{
    if (!prepareDisplayList(list))
        return;
    glNewList(list, GL_COMPILE);
    if (filled)
        drawPrismWalls();
    else
        lineLoop(nullptr);
    glEndList();
    listCurrent = true;
}

void PolyLine3::draw(CGL3DText&)
{
    applyColour();
    if (filled)
        callBandList(band);
    if (points.empty() || (filled && !hasBase))
        return;
    if (!listCurrent && gli::mode() == gli::Mode::Draw)
        compileOutline();
    if (list != 0)
        gli::callList(list);
}

void PolyLine3::drawDirect(CGL3DText&)
{
    applyColour();
    if (points.empty())
        return;
    if (!filled) {
        lineLoop(nullptr);
        return;
    }
    drawBand(band, red, green, blue);
    if (hasBase)
        drawPrismWalls();
}

std::vector<Point3> PolyLine3::extentPoints() const
{
    std::vector<Point3> out = points;
    if (hasBase)
        for (const Point3& p : points)
            out.push_back({p.x, p.y, baseHeight});
    return out;
}
