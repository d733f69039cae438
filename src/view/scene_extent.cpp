/*
 * Gathers the box around everything the layout draws by growing one extent over the document's
 * item lists.
 */
#include "view/scene_extent.h"

#include "doc/document.h"
#include "base/extent.h"
#include "drawing/xobj.h"
#include "track/track_obj.h"

std::array<double, 6> drawnBounds(CRavloViewerDoc& doc, bool structures)
{
    Extent box;
    // The tables' bounds count only when there are end points for them to bound.
    if (!doc.tables.endPoints.empty())
        box.add(doc.tables.bounds);
    for (const CTrackObj* t = doc.trackItems; t; t = t->nextTrack())
        t->growExtent(box);
    if (structures)
        for (const CXObj* o = doc.otherItems; o; o = o->nextOther())
            o->growExtent(box);
    return box.empty ? std::array<double, 6>{} : box.box;
}
