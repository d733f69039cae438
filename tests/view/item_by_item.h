/*
 * Renders one frame with each visible track item, then each visible other item when structures are
 * on, recorded into a geometry that is cleared and drawn one item at a time; the end markers are
 * then drawn as a single stream. All recorders share one eye and detail view, taken from the
 * camera. beginFrame comes before any drawing, and endFrame comes before the image is read.
 */
#pragma once

// The scene drawn without the window's buffers: each item recorded afresh
// for the frame, its labels with it, and drawn on its own. What the buffers
// hold, chosen and culled per frame, must give this picture.
#include <cmath>

#include "base/layer_visibility.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "mesh/detail.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"
#include "track/track_obj.h"
#include "view/end_marker.h"
#include "view/matrix4.h"
#include "view/offscreen_renderer.h"

inline QImage drawnItemByItem(OffscreenRenderer& r, int w, int h)
{
    r.paintFrame(w, h);
    SceneRenderer& scene = r.scene;
    scene.beginFrame();
    CRavloViewerDoc& doc = *scene.doc;
    // Inverting the last model-view and transforming the origin gives the eye in world
    // coordinates, which sets label detail and the ride clearance test.
    const Vector4 e = transformPoint(invertMatrix(scene.camera.lastModelView), {0, 0, 0, 1});
    const Point3 eye{e[0], e[1], e[2]};
    const gli::DetailView view{eye, gli::pixelsPerUnitAtOne(scene.viewHeight, scene.projection.m[5])};
    gli::Geometry geometry;
    const auto drawItem = [&](auto* item, const RecordSettings& settings) {
        // Cleared for each item, so each drawStream call draws only that item; its labels go into
        // the same geometry through gradeLabels.
        geometry.clear();
        gli::Recorder recorder(geometry);
        recorder.gradeLabels = &geometry;
        recorder.view = &view;
        item->record(recorder, settings);
        scene.drawStream(geometry);
    };
    const RecordSettings trackSettings{scene.drawFlags(), eye, &scene.labelText(), &doc.outlineVertices};
    for (CTrackObj* t = doc.trackItems; t; t = t->nextTrack())
        if (layerShown(doc.tables, t->layer))
            drawItem(t, trackSettings);
    const RecordSettings otherSettings{scene.drawTunnels != 0 ? DrawTunnels : 0, eye, &scene.labelText()};
    if (doc.drawStructures)
        for (CXObj* o = doc.otherItems; o; o = o->nextOther())
            if (layerShown(doc.tables, o->layer))
                drawItem(o, otherSettings);
    geometry.clear();
    gli::Recorder markers(geometry);
    markers.gradeLabels = &geometry;
    markers.view = &view;
    markers.color(1, 0, 0);
    for (const EndPoint& end : doc.tables.endPoints) {
        const Point3& p = end.position;
        // A clearance of 0 makes nothing near; with 1.5, an eye 1 inch from an end leaves that
        // marker out.
        const bool near = scene.rideClearance > 0 &&
                          std::hypot(p.x - eye.x, p.y - eye.y, p.z - eye.z) < scene.rideClearance;
        if (!near && endMarkerShown(doc.tables, end))
            drawEndMarker(markers, end, scene.drawGrades != 0, scene.labelText(), eye, scene.useCentimetres);
    }
    scene.drawStream(geometry);
    scene.endFrame();
    return r.image();
}
