#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/point3.h"
#include "mesh/detail.h"
#include "mesh/immediate.h"
#include "view/camera.h"
#include "view/draw_ranges.h"
#include "view/far_feet.h"
#include "view/frustum.h"
#include "view/joint_circles.h"
#include "view/label_batch.h"
#include "view/owner_cells.h"
#include "view/pick_target.h"
#include "view/scene_program.h"
#include "view/vertex_store.h"

class CGL3DText;
class CRavloViewerDoc;
class CTrackObj;
class CXBase;
class CXObj;

// The settings a frame is drawn with.
struct FrameSettings {
    int flags = 0;            // draw flags of the track items
    bool drawTunnels = false; // of the non-track items
    bool drawGrades = false;  // height labels at the ends
    bool useCentimetres = true;
    // During a ride: grade labels and end markers nearer the eye than this
    // are left out (0 shows them all).
    double markClearance = 0;
};

// How geometry of the frame is drawn: hidden by what lies in front or not,
// hiding what lies behind or not, pulled towards the eye to lie over what it
// marks, and blended by its alpha or opaque.
struct StreamState {
    bool depthTest = true;
    bool depthWrite = true;
    bool pullForward = false;
    bool blend = false;
};

// The window's scene held in GPU buffers of single-precision vertices: what
// the items record, recorded once and then drawn in drawing
// order with one call per run of triangles or lines that the visible items
// make together. Rails that choose their level of detail by distance keep
// all three levels, chosen per item and frame. Titles and texts are recorded
// with the rest; the grade and height labels are recorded once as placed
// glyphs and shown near the eye (label_batch.h). Built on first use with
// the context current; rebuilt when the layout or the draw flags change.
class SceneBatches {
public:
    SceneBatches() = default;
    SceneBatches(const SceneBatches&) = delete;
    SceneBatches& operator=(const SceneBatches&) = delete;

    // The frame's projection and model-view and the size of its picture in
    // pixels: what is drawn and picked until the next call uses them.
    void setTransform(const FloatMatrix& projection, const FloatMatrix& modelView, int width, int height);
    // Forgets every batch (a new layout, an edited item); the buffers are
    // freed at the next frame, with the context current.
    void invalidate();
    // Draws the items, the structures when the document shows them and the
    // end markers, as SceneRenderer::drawScene draws them.
    void draw(CRavloViewerDoc& doc, const FrameSettings& settings, CGL3DText& text, const Point3& eye);
    // The item drawn nearest the eye around window pixel (x, y) (y growing
    // upwards) in the frame's transform: track items, and
    // structures and drawings while the document shows them, on visible
    // layers; never end markers. Null when there is none.
    CXBase* pick(CRavloViewerDoc& doc, const FrameSettings& settings, CGL3DText& text, const Point3& eye,
                 double x, double y);
    // Draws geometry made for this frame alone (sky, base plane, marks) with
    // the scene's shaders, the frame's transform, and the state given.
    void drawStream(const gli::Geometry& geometry, const StreamState& state);
    // True once after frames that built the buffers anew.
    bool takeRebuilt() { return std::exchange(rebuilt, false); }

private:
    // How an owner chooses its level each frame: none (always level -1),
    // rails by the distance of the item's centre, a part by the pixels its
    // size covers, a group of
    // track bodies far away drawn together (far_feet.h).
    enum class Detail { None, Rails, Part, Feet };
    // Whose geometry a piece is: shown while layer a or layer b (indexes
    // into layerNumbers; -1 none) is visible, at the level its detail
    // chooses.
    struct Owner {
        int a = -1, b = -1;
        int item = -1; // of a part: the owner of the item it belongs to
        Detail detail = Detail::None;
        gli::DetailRule rule = gli::DetailRule::Text;
        Point3 centre;
        double size = 0;
        // A part chosen by the distance to its extent rather than its centre.
        bool byExtent = false;
        Point3 low, high;
        bool mark = false; // an end marker or a part of one
        Box box;           // around its vertices
    };
    // A run of one owner's vertices (of the section's indices); level -1
    // draws at every level.
    struct Piece {
        gli::Kind kind;
        int first, count;
        int owner;
        int level;
    };
    // One GPU buffer and its pieces in drawing order.
    struct Section {
        unsigned buffer = 0;
        unsigned vertexArray = 0;
        unsigned picks = 0;                   // the pick number of each vertex
        unsigned indices = 0;                 // what the pieces draw
        std::vector<std::uint32_t> indexCopy; // of indices, to gather ranges from
        std::vector<Piece> pieces;
        bool built = false;
        // The faces and lines last drawn, kept for the next frame.
        GatheredIndices faces, edges;
    };

    int layerIndex(int layer);
    int addOwner(const Owner& owner);
    std::uint32_t pickNumber(int owner) const;
    // Picking draws every item by itself (never a group of far feet).
    void prepare(CRavloViewerDoc& doc, const FrameSettings& settings, CGL3DText& text, const Point3& eye,
                 bool picking = false);
    void addPieces(Section& section, VertexStore& all, const gli::Geometry& geometry, int owner, int level);
    void addRecorded(Section& section, VertexStore& all, const gli::Geometry& item,
                     const std::vector<gli::DetailPart>& parts, int owner);
    int addPartOwner(const gli::DetailPart& part, int owner);
    void addPart(Section& section, VertexStore& all, const gli::DetailPart& part, int owner);
    void buildFarFeet(const OutlineVertices& vertices);
    void upload(Section& section, const VertexStore& vertices);
    void release(Section& section);
    void deleteReleased();
    void buildTrack(CRavloViewerDoc& doc, int flags, CGL3DText& text, const Point3& eye);
    void buildStructures(CRavloViewerDoc& doc, bool drawTunnels, CGL3DText& text);
    void buildEndMarkers(CRavloViewerDoc& doc, CGL3DText& text, const Point3& eye);
    void buildLabels(CRavloViewerDoc& doc, CGL3DText& text, bool centimetres);
    void chooseLevels(const CRavloViewerDoc& doc, const Point3& eye, double pixelScale, double markClearance,
                      bool groups);
    void chooseFarFeet(const Point3& eye);
    // The level of an item whose rails draw none of their levels, and of a
    // part that draws none of its forms.
    static constexpr signed char kNoRails = 3;
    static constexpr signed char kNoForm = 9;
    void leaveOutFarRails(const Owner& part, int form);
    void drawSection(Section& section, SceneProgram& triangles, SceneProgram& lines, bool blendLines = true);
    // The ranges a section's drawing chooses, kept with their room from
    // frame to frame.
    DrawRanges chosenFaces, chosenEdges;
    const std::array<float, 16>& currentMatrix() const { return viewProjection; }
    // Which owners' boxes the frustum may show (ownerSeen), before their
    // levels are chosen: only theirs are worked out.
    void boxesInView(const Frustum& frustum);
    // Owners on hidden layers (or marks too near) are not seen either.
    void leaveOutHidden();
    void cull(const Frustum& frustum);
    void drawSections(bool withStructures);
    void drawLabels(const FrameSettings& settings, const Point3& eye);
    void drawLiveParts(const FrameSettings& settings, CGL3DText& text, const Point3& eye);

    // The frame's projection times model-view, its picture's size, and the
    // pixels a length of 1 covers at distance 1 from the eye.
    std::array<float, 16> viewProjection{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int width = 1, height = 1;
    double pixelScale = 1;

    std::vector<int> layerNumbers;
    std::map<int, int> layerIndexes;
    std::vector<Owner> owners;
    // Per frame: the visibility of each layer index and the level of each owner.
    std::vector<char> layerShown;
    std::vector<signed char> ownerLevel;
    std::vector<char> ownerSeen; // not outside the frustum
    // The owners' boxes by place, held anew when owners are added.
    OwnerCells ownerCells{100.0};

    Section track, feet, structures, ends;
    bool rebuilt = false;
    int trackFlags = 0;
    bool structuresTunnels = false;
    std::vector<CTrackObj*> trackItems;
    std::vector<int> trackOwners; // the owner of each of trackItems
    // Far track bodies by plan cell while the track is built, and the
    // groups' owners with their members.
    FarFeet farFeet{100.0};
    struct FeetGroup {
        int owner;
        std::vector<int> members;
    };
    std::vector<FeetGroup> feetGroups;
    // Whether a frame since the track was built drew a body in its far form.
    bool farBodiesSeen = false;
    // The structure or drawing of an owner (null for the rest).
    std::vector<CXObj*> ownerObjects;
    // Per frame: the items with parts whose finest form is drawn live.
    std::vector<int> liveItems;
    // The ends with a height label and their owners.
    std::vector<std::pair<int, int>> labelledEnds;
    LabelBatch labels;
    JointCircles circles;
    bool labelsCentimetres = true;
    // Of the frame being drawn: pixels a length of 1 covers at distance 1,
    // and the viewport's size.
    // Buffers given up, deleted at the next frame (with the context current).
    std::vector<unsigned> released, releasedArrays;
    using Primitive = SceneProgram::Primitive;
    using Pass = SceneProgram::Pass;
    SceneProgram triangleProgram{Primitive::Triangles, Pass::Colour},
        lineProgram{Primitive::Lines, Pass::Colour};
    SceneProgram trianglePicks{Primitive::Triangles, Pass::Pick}, linePicks{Primitive::Lines, Pass::Pick};
    using Placement = SceneProgram::Placement;
    SceneProgram shapeTriangles{Primitive::Triangles, Pass::Colour, Placement::Instanced},
        shapeLines{Primitive::Lines, Pass::Colour, Placement::Instanced};
    PickTarget pickTarget;
    unsigned streamArray = 0;
    // The stream's buffer and what it last held, kept for the next frame.
    unsigned streamBuffer = 0;
    std::vector<SceneVertex> streamVertices;
    // The live texts of the frame being drawn.
    gli::Geometry frameGeometry;
    // The item of each owner that draws (null for end markers and parts).
    std::vector<CXBase*> ownerItems;
};
