#include "render.h"

#include <iostream>

#include "headless_application.h"

#include "doc/document.h"
#include "base/scale_profile.h"
#include "ride/eye_height.h"
#include "ride/ride_route.h"
#include "track/track_obj.h"
#include "view/offscreen_renderer.h"
#include "view/ride_camera.h"

namespace {

const char* const NoContextMessage = "ravloviewer: Unable to Create OpenGL context (neither the display nor "
                                     "surfaceless EGL gives an OpenGL 3.3 core context)";

} // namespace

std::unique_ptr<QGuiApplication> startPictureApplication()
{
    return startHeadlessApplication<QGuiApplication>();
}

namespace {

// Puts the camera into the cab on an item; false when the item is no track.
bool placeInCab(OffscreenRenderer& renderer, CRavloViewerDoc& doc, int item, double at)
{
    RideNetwork network(doc.tables);
    const CTrackObj* track = network.item(item);
    if (!track)
        return false;
    RideRoute ride(network, blendLength(track->scale));
    if (!ride.startOn(item, at))
        return false;
    placeCameraInCab(renderer.scene.camera, ride.pose(), eyeHeight(track->scale));
    renderer.scene.rideClearance = cabMarkClearance(track->scale);
    return true;
}

} // namespace

bool openForPicture(OffscreenRenderer& renderer, CRavloViewerDoc& doc, const std::string& layout, int width,
                    int height)
{
    if (!renderer.ok()) {
        if (renderer.problem().empty())
            std::cerr << NoContextMessage << "\n";
        else
            std::cerr << "ravloviewer: Unable to Create OpenGL context (" << renderer.problem() << ")\n";
        return false;
    }
    if (!renderer.openLayout(doc, layout, width, height)) {
        std::cerr << "ravloviewer: cannot open layout file " << layout << "\n";
        return false;
    }
    return true;
}

int runRender(const CommandLine& c)
{
    const auto app = startPictureApplication();
    OffscreenRenderer renderer;
    CRavloViewerDoc doc(programFolder());
    // Set before opening: the first fit frames what is drawn.
    doc.drawStructures = c.structures;
    if (!openForPicture(renderer, doc, c.layout, c.width, c.height))
        return 2;
    if (c.ride) {
        if (!placeInCab(renderer, doc, c.rideItem, c.rideAt)) {
            std::cerr << "ravloviewer: T" << c.rideItem << " is no track to ride on\n";
            return 2;
        }
    } else if (c.view != StandardView::Top)
        showStandardView(renderer.scene.camera, c.view, renderer.scene.fitBounds(), renderer.scene.aspect);
    const QImage picture = renderer.render(c.width, c.height);
    if (!picture.save(QString::fromStdString(c.output), "PNG")) {
        std::cerr << "ravloviewer: cannot write " << c.output << "\n";
        return 2;
    }
    return 0;
}
