/*
 * Checks that OpenGL version strings are read into major and minor numbers and judged against a
 * 3.3 minimum, with unreadable or null text reading as 0.0.
 */
#include <gtest/gtest.h>

#include "view/gl_version.h"

namespace {

struct VersionCase {
    const char* text;
    int major, minor;
    bool enough;
};

TEST(GlVersion, ReadAndJudged)
{
    const VersionCase cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5, true},
        {"3.3 (Core Profile) Mesa 22.3.6", 3, 3, true},
        {"3.2 Mesa", 3, 2, false},
        {"2.1 Mesa 22.3.6", 2, 1, false},
        {"OpenGL ES 3.2 Mesa 22.3.6", 3, 2, false},
        {"garbage", 0, 0, false},
        {nullptr, 0, 0, false},
    };
    for (const VersionCase& c : cases) {
        // Each failure is labelled with its case's text; a null pointer gets a name instead.
        SCOPED_TRACE(c.text ? c.text : "null");
        const GlVersion v = parseGlVersion(c.text);
        EXPECT_EQ(v.major, c.major);
        EXPECT_EQ(v.minor, c.minor);
        // An empty problem text means the version is enough.
        EXPECT_EQ(glVersionProblem(v).empty(), c.enough);
    }
    EXPECT_EQ(glVersionProblem({2, 1}), "OpenGL 3.3 is needed; this machine gives OpenGL 2.1");
}

} // namespace
