#pragma once

#include "view/gl_version.h"

// The version a context of the window system's own choosing gives (no
// version or profile asked for), made and dropped at once; 0.0 when none can
// be made. Tells the user which version the machine has when no 3.3 core
// context can be made. Needs a QGuiApplication.
GlVersion versionOfDefaultContext();
