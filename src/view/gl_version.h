#pragma once

#include <string>

// The OpenGL version a context gives, read from its version string.
struct GlVersion {
    int major = 0;
    int minor = 0;
};

// The version of "3.3 Mesa 22.3.6" and the like; 0.0 when unreadable.
GlVersion parseGlVersion(const char* text);
// The version of the current context.
GlVersion currentGlVersion();
// Empty when the version draws the view (3.3 or later); otherwise what to
// tell the user, as "OpenGL 3.3 is needed; this machine gives OpenGL 2.1".
std::string glVersionProblem(GlVersion found);
