/*
 * A Bezier-line structure whose segments are read from the lines after its record and then joined
 * into a chain by matching end positions. buildGeometry measures each segment, joins the segments
 * and takes the first two free ends as the chain's start and end points. The properties dialog
 * lets those two points be edited. After that, regradeChain walks the chain from the start and
 * sets every segment's end heights along one even slope, relying on the links and free ends that
 * buildGeometry left.
 */
#include "drawing/bzrln.h"

#include <cmath>

#include "base/layout_tables.h"
#include "base/tokenizer.h"
#include "drawing/describe_rows.h"
#include "drawing/line_geometry.h"

Bzrln::Bzrln(const std::string& line, LayoutTables& tables, LayoutStream& in) : Structure(tables)
{
    const TokenViews t = LineTokenizer(line).splitViews(" \t");
    number = parseInt(tokenAt(t, 1));
    layer = parseInt(tokenAt(t, 2));
    scale = tokenAt(t, 6);
    parseInt(tokenAt(t, 7));
    tables.requireLayer(layer);
    readPrimitiveBody(in, primitives, BodyKind::Structure, tables, "BZRLIN", number);
}

void Bzrln::buildGeometry()
{
    // The totals and links are reset so a rebuild does not add to the previous one.
    totalLength = 0.0;
    primitiveCount = 0;
    links.clear();
    freeEnds.clear();
    for (DrawItem* p = primitives.head(); p; p = p->next) {
        ChainLink link;
        link.segment = p;
        link.length = p->length();
        links.push_back(link);
        totalLength += link.length;
        p->buildGeometry();
        ++primitiveCount;
    }
    joinLinks();
    if (freeEnds.size() >= 2) {
        // With fewer than two free ends, as in a closed loop, the start and end points keep their
        // earlier values.
        startPoint = links[freeEnds[0].first].segment->endPosition(freeEnds[0].second);
        endPoint = links[freeEnds[1].first].segment->endPosition(freeEnds[1].second);
    }
}

void Bzrln::joinLinks()
{
    const int count = static_cast<int>(links.size());
    for (int i = 0; i < count; ++i) {
        bool joined = false;
        for (int j = i + 1; j < count && !joined; ++j) {
            for (int pair = 0; pair < 4 && !joined; ++pair) {
                const int k = pair / 2;
                // As pair runs from 0 to 3, (k, e) takes the values (0,0), (0,1), (1,0) and (1,1),
                // which covers every end of i against every end of j.
                const int e = pair % 2;
                const Point3 a = links[i].segment->endPosition(k);
                const Point3 b = links[j].segment->endPosition(e);
                if (distance3(a, b) < 0.001) {
                    links[i].neighbour[k] = j;
                    links[i].neighbourEnd[k] = e;
                    links[j].neighbour[e] = i;
                    links[j].neighbourEnd[e] = k;
                    joined = true;
                }
            }
        }
        for (int end = 0; end < 2; ++end)
            if (links[i].neighbour[end] == -1)
                freeEnds.emplace_back(i, end);
    }
}

void Bzrln::regradeChain()
{
    if (freeEnds.empty())
        return;
    // A chain of no length has no grade: every segment takes the start height.
    const double slope = totalLength != 0.0 ? (endPoint.z - startPoint.z) / totalLength : 0.0;
    int i = freeEnds[0].first;
    int e = freeEnds[0].second;
    double z = startPoint.z;
    std::vector<bool> visited(links.size(), false);
    // The walk stops at a free end, where the neighbour is -1, or at a segment already visited, so
    // a chain that loops back cannot go round forever.
    while (i >= 0 && i < static_cast<int>(links.size()) && !visited[i]) {
        visited[i] = true;
        ChainLink& link = links[i];
        link.segment->setEndHeight(e, z);
        // For example, a start height of 0, an end height of 2 and a total length of 40 give a
        // slope of 0.05, so a segment of length 10 rises by 0.5.
        z += link.length * slope;
        link.segment->setEndHeight(1 - e, z);
        link.segment->buildGeometry();
        // The walk leaves through end 1 - e and enters the neighbour at the end that is joined to
        // it.
        const int nextEnd = link.neighbourEnd[1 - e];
        i = link.neighbour[1 - e];
        e = nextEnd;
    }
}

void Bzrln::describe(bool centimetres, DescribeHost& host)
{
    const double f = unitFactor(centimetres);
    CDescribe dialog;
    dialog.centimetres = centimetres;
    int top = dialog.addIntegerRow(0, "# Segments", primitiveCount);
    top = dialog.addNumberRow(top, "Length", totalLength * f);
    std::vector<Point3> ends{startPoint, endPoint};
    top = dialog.addPointEdits(top, ends);
    dialog.setTitle(describeTitle(number, " Bzrlin"));
    dialog.addTextRow(top, "Layer", tables->layerNames[layer], 300);
    // Cancelling leaves the points and heights as they were; accepting keeps the edited ends and
    // regrades the chain between them.
    if (!dialog.show(host))
        return;
    startPoint = ends[0];
    endPoint = ends[1];
    regradeChain();
}
