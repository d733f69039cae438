/*
 * Reads major.minor from an OpenGL version string, whether it leads or follows an "OpenGL ES"
 * prefix, and tells whether it reaches 3.3.
 */
#include "view/gl_version.h"

#include <GL/gl.h>

#include <cstdio>

GlVersion parseGlVersion(const char* text)
{
    GlVersion v;
    // OpenGL ES contexts put their name first.
    if (text && std::sscanf(text, "%d.%d", &v.major, &v.minor) != 2 &&
        std::sscanf(text, "OpenGL ES %d.%d", &v.major, &v.minor) != 2)
        v = {};
    return v;
}

GlVersion currentGlVersion()
{
    return parseGlVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

std::string glVersionProblem(GlVersion found)
{
    // 4.0 passes on its major alone; 3.2 fails on its minor.
    if (found.major > 3 || (found.major == 3 && found.minor >= 3))
        return {};
    return "OpenGL 3.3 is needed; this machine gives OpenGL " + std::to_string(found.major) + "." +
           std::to_string(found.minor);
}
