#include "render.h"

#include <future>
#include <iostream>

#include "headless_application.h"
#include "png_file.h"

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
    // A picture needs no window: the off-screen platform starts without
    // talking to a display server, and still reaches the display's OpenGL
    // when there is no surfaceless EGL.
    if (!QCoreApplication::instance() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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

std::unique_ptr<OffscreenRenderer> openForPicture(CRavloViewerDoc& doc, const std::string& layout, int width,
                                                  int height)
{
    // The layout is read on a second core while this one makes the OpenGL
    // context and the glyphs: neither needs the other.
    auto reading = std::async(std::launch::async, [&doc, &layout] { return doc.onOpenDocument(layout); });
    auto renderer = std::make_unique<OffscreenRenderer>();
    // An empty frame meanwhile has the renderer make its shaders and the
    // software rasteriser compile them for the frame's state.
    if (renderer->ok())
        renderer->warmUp(width, height);
    const bool read = reading.get();
    if (!renderer->ok()) {
        if (renderer->problem().empty())
            std::cerr << NoContextMessage << "\n";
        else
            std::cerr << "ravloviewer: Unable to Create OpenGL context (" << renderer->problem() << ")\n";
        return nullptr;
    }
    if (!read) {
        std::cerr << "ravloviewer: cannot open layout file " << layout << "\n";
        return nullptr;
    }
    renderer->showLayout(doc, width, height);
    return renderer;
}

int runRender(const CommandLine& c)
{
    const auto app = startPictureApplication();
    CRavloViewerDoc doc(programFolder());
    // Set before opening: the first fit frames what is drawn.
    doc.drawStructures = c.structures;
    const auto opened = openForPicture(doc, c.layout, c.width, c.height);
    if (!opened)
        return 2;
    OffscreenRenderer& renderer = *opened;
    if (c.ride) {
        if (!placeInCab(renderer, doc, c.rideItem, c.rideAt)) {
            std::cerr << "ravloviewer: T" << c.rideItem << " is no track to ride on\n";
            return 2;
        }
    } else if (c.view != StandardView::Top)
        showStandardView(renderer.scene.camera, c.view, renderer.scene.fitBounds(), renderer.scene.aspect);
    return savePicture(renderer.render(c.width, c.height), c.output) ? 0 : 2;
}

bool savePicture(const QImage& picture, const std::string& path)
{
    if (writePng(picture, path))
        return true;
    std::cerr << "ravloviewer: cannot write " << path << "\n";
    return false;
}
