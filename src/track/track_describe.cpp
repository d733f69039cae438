/*
 * Adds the rows that track items share to a description dialog: one row per end point, scaled when
 * centimetres are asked for, and the layer name. Each helper takes and returns the running top so
 * the rows stack.
 */
#include "track/track_describe.h"

#include <string>

#include "base/describe.h"
#include "base/layout_tables.h"
#include "track/track_obj.h"

double lengthFactor(const CDescribe& dialog)
{
    // 2.54 is the inch-to-centimetre factor; without centimetres the values are shown unscaled.
    return dialog.centimetres ? 2.54 : 1.0;
}

int addEndRows(CDescribe& dialog, const CTrackObj& item)
{
    const double f = lengthFactor(dialog);
    int top = 0;
    for (std::size_t i = 0; i < item.ends.size(); ++i) {
        const int e = item.ends[i];
        Point3 p;
        // An end number outside the table shows as a default point rather than reading past the
        // table.
        if (e >= 0 && static_cast<std::size_t>(e) < item.tables->endPoints.size())
            p = item.tables->endPoints[static_cast<std::size_t>(e)].position;
        // Rows are labelled from 1, so the first end is "Pt 1:".
        top = dialog.addPointRow(top, "Pt " + std::to_string(i + 1) + ":", p.x * f, p.y * f, p.z * f);
    }
    return top;
}

int addLayerRow(CDescribe& dialog, int top, const CTrackObj& item)
{
    return dialog.addTextRow(top, "Layer", item.tables->layerNames[item.layer], 300);
}
