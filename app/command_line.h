#pragma once

#include <string>
#include <vector>

#include "check/check_limits.h"
#include "view/camera_views.h"

// What the program was asked to do on its command line.
struct CommandLine {
    enum Mode {
        Window,
        Check,
        Report,
        ExportVrml,
        Export,
        Render,
        Thumbnail,
        CheckPlan,
        Profile,
        Help,
        Version,
        Error
    } mode = Window;
    std::string layout;
    std::string output;
    bool inches = false;
    // "Draw Structures" on for the export and render modes.
    bool structures = false;
    int width = 1280;
    int height = 800;
    StandardView view = StandardView::Top;
    // The longer side of a thumbnail, in pixels.
    int thumbnailSize = 0;
    // --ride T12 [--at INCHES]: the picture is the view from the cab.
    bool ride = false;
    int rideItem = 0;
    double rideAt = 0.0;
    // --check-plan and --profile: the limits the plan is held to.
    CheckLimits limits;
    // --profile OUT --from T12 --to T40: the route's first and last items.
    int profileFrom = 0;
    int profileTo = 0;
    std::string error;
};

// Reads the arguments after the program's name. The toolkit's own options
// (-platform, -style, -reverse, ...) are passed over: the window takes them.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The --help text, made from the option list.
std::string usageText();
