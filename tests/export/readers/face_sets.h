#pragma once

// The face sets of a VRML 2.0 or X3D classic-encoding world, read straight
// from its text, and the faces among them that a reader would fill wrongly:
// a face of more than three corners that is not convex in its own plane,
// in a face set that does not say "convex FALSE".

#include <array>
#include <string>
#include <vector>

struct FaceSet {
    bool convex = true; // the field's default
    std::vector<std::array<double, 3>> points;
    std::vector<std::vector<int>> faces;
};

// Every IndexedFaceSet of the world, in the order written.
std::vector<FaceSet> faceSetsOf(const std::string& world);

// Whether the polygon through the points is convex in its own plane: every
// turn goes the same way and the turns add up to one full turn. Repeated
// points and straight corners do not count as turns.
bool convexInItsPlane(const std::vector<std::array<double, 3>>& corners);

// A line for every concave face of more than three corners in a face set
// that does not say "convex FALSE"; the count of faces looked at goes to
// `facesSeen`.
std::vector<std::string> concaveFacesNotDeclared(const std::string& world, std::size_t& facesSeen);
