// The face check of the world readers' tests, on faces worked out by hand.
#include <gtest/gtest.h>

#include "face_sets.h"

namespace {

// One face set text, with the number of report lines and the number of faces seen that
// concaveFacesNotDeclared must give for it. `what` names the case in a failure message.
struct FaceCase {
    const char* what;
    const char* faceSet;
    std::size_t concave;
    std::size_t faces;
};

// The buffer stop's side profile: seven corners in the plane x = 0.6.
const char* const StopProfile = "IndexedFaceSet { coord Coordinate { point [ 0.6 0 0, 0.6 0 0.1, 0.6 0.6 0.5,"
                                " 0.6 0 0.5, 0.6 0 0.6, 0.6 0.7 0.6, 0.6 0.7 0.5 ] }"
                                " coordIndex [ 0 1 2 3 4 5 6 -1 ] }";

// The L in y = 2 has one corner turning against the others. With convex FALSE it is skipped but
// still counted as seen. The second face of the triangle-and-square case repeats index 1 and lacks
// a closing -1, yet it is read and found convex. The last case's face set appears only inside a
// comment and a string, so nothing is read.
const FaceCase Cases[] = {
    {"a square",
     "IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 0 0 1 1 0 0 1 0 ] } coordIndex [ 0 1 2 3 -1 ] }", 0,
     1},
    {"an L in the plane y = 2",
     "IndexedFaceSet { solid FALSE coord Coordinate { point [ 0 2 0  2 2 0  2 2 1  1 2 1  1 2 2  0 2 2 ] }"
     " coordIndex [ 0 1 2 3 4 5 -1 ] }",
     1, 1},
    {"the same L said to be concave",
     "IndexedFaceSet { convex FALSE coord Coordinate { point [ 0 2 0  2 2 0  2 2 1  1 2 1  1 2 2  0 2 2 ] }"
     " coordIndex [ 0 1 2 3 4 5 -1 ] }",
     0, 1},
    {"a five-pointed star: every turn the same way, but twice round",
     "IndexedFaceSet { coord Coordinate { point [ 0 0 10  5.878 0 -8.09  -9.511 0 3.09  9.511 0 3.09"
     "  -5.878 0 -8.09 ] } coordIndex [ 0 1 2 3 4 -1 ] }",
     1, 1},
    {"the buffer stop's profile", StopProfile, 1, 1},
    {"a triangle and a square with a corner repeated, the last face open",
     "IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 0 0 1 1 0 0 1 0 ] }"
     " coordIndex [ 0 1 2 -1 0 1 1 2 3 ] }",
     0, 2},
    {"no face set in a comment or a string",
     "# IndexedFaceSet { coord Coordinate { point [ 0 2 0  2 2 0  2 2 1  1 2 1  1 2 2  0 2 2 ] }\n"
     "WorldInfo { info \"IndexedFaceSet { }\" }",
     0, 0},
};

} // namespace

TEST(FaceSets, ConcaveFacesWithoutConvexFalseAreFound)
{
    for (const FaceCase& c : Cases) {
        // Starts away from zero so the check shows that the function resets the count itself.
        std::size_t faces = 99;
        EXPECT_EQ(concaveFacesNotDeclared(c.faceSet, faces).size(), c.concave) << c.what;
        EXPECT_EQ(faces, c.faces) << c.what;
    }
}
