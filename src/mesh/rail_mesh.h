#pragma once

#include <array>
#include <utility>
#include <vector>

#include "base/point3.h"

struct ScaleProfile;
namespace gli {
class Recorder;
}

// The vertex arrays of one track piece: its two rails, the sloping sides of
// its embankment and, for helix track, a rectangular tube around it. Each
// added cross-section is joined by triangles to earlier ones in three index
// lists per surface, one per level of detail (every section, every fifth,
// every tenth; the last section closes all three).
//
// The mesh keeps only its cross-sections (point, direction, flags, colour)
// and the profile's measures; the arrays are worked out from them when they
// are drawn or written, so a large layout does not hold some twenty arrays
// for every piece.
class RailMesh {
public:
    // Flags of addSection.
    static constexpr int LastSection = 1;
    static constexpr int HelixTrack = 2;
    // Entries of lastLinked.
    enum LinkList { Rails0 = 0, Rails1, Rails2, Embankment0, Embankment1, Embankment2 };
    // (lateral offset, height) of a template vertex.
    using TemplatePoint = std::pair<double, double>;

    // The arrays of the mesh: positions, normals and colours as flat triples
    // of doubles, triangles as index triples.
    struct Arrays {
        std::vector<double> railVertices;
        std::vector<double> railNormals;
        std::vector<double> railColours;
        std::vector<double> embankmentVertices;
        std::vector<double> embankmentColours;
        std::vector<double> embankmentLayerColours;
        std::vector<double> embankmentNormals;
        std::array<std::vector<int>, 3> railIndices;
        std::array<std::vector<int>, 3> embankmentIndices;
        std::vector<double> helixFrameVertices;
        std::vector<int> helixFrameIndices;

        void clear();
    };

    // Takes the cross-section measures and the tube size. They apply to
    // every section, those added before as well as those added after.
    void setProfile(const ScaleProfile& profile);
    // Makes room for the given number of sections.
    void reserveSections(std::size_t count) { sections_.reserve(count); }
    // Appends one cross-section at the centre-line point p (rail top height)
    // with the unit vector n across the track; colour is the layer colour
    // 0xRRGGBB.
    void addSection(Point3 p, Point3 n, int flags, int colour);

    // True while no section has been added (nothing to draw or write).
    bool empty() const { return sections_.empty(); }
    // The arrays of every section added so far.
    Arrays arrays() const;
    // The same into arrays whose room is reused.
    void buildArrays(Arrays& out) const;
    // The rail cross-section: 12 points, each rail an inverted U.
    std::array<TemplatePoint, 12> railTemplate() const;
    // The embankment cross-section: top edge, foot, foot, top edge.
    std::array<TemplatePoint, 4> embankmentTemplate() const;

    // Records the level's rail triangles (levels 0 and 1) and embankment
    // triangles (levels 0 to 2), the embankment in its layer colours when
    // byLayer is set. Nothing for level 3 and higher or a mesh without rail
    // vertices. A recorder that keeps the levels gets all three, each in its
    // own target, in place of the level asked for.
    void drawArrays(gli::Recorder& recorder, int level, bool byLayer) const;
    // Records the helix tube in the tunnel colour.
    void drawHelixFrame(gli::Recorder& recorder) const;

    int sectionCount = -1;
    std::array<int, 6> lastLinked{};
    double tubeHalfWidth = 0;
    double tubeHeight = 0;

private:
    struct Section {
        Point3 p;
        Point3 n;
        int flags;
        int colour;
    };
    // The measures the templates are made of (inches): gauge, rail width
    // and height, embankment top and bottom half widths and height.
    struct Measures {
        double gauge = 0, railWidth = 0, railHeight = 0;
        double halfTop = 0, halfBottom = 0, embankmentHeight = 0;
    };

    // Updates sectionCount and lastLinked as the joins of a new section do.
    static void countJoins(int& count, std::array<int, 6>& linked, int flags);
    void appendSection(Arrays& out, const Section& section, int& count, std::array<int, 6>& linked,
                       const std::array<TemplatePoint, 12>& rails,
                       const std::array<TemplatePoint, 4>& embankment) const;

    std::vector<Section> sections_;
    Measures measures_;
    bool profiled_ = false;
};
