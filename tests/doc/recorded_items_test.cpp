// What the items hand over when they record their drawing: a straight, a
// curve whose rails keep three levels, a graded straight's label and a
// structure with a text, read from a layout and recorded with no OpenGL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../support/temp_layout.h"
#include "base/xbase.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "mesh/detail.h"
#include "mesh/gl_3d_text.h"
#include "mesh/record_settings.h"
#include "mesh/recorder.h"
#include "track/track_obj.h"

namespace {

// Item 1 runs level from (0, 0) to (10, 0); curve 2 turns from there to
// (20, 10); straight 3 climbs 1 inch over 10 (a grade of 10 %) far away.
// Structure 4 at (50, 60) holds a red text "MM" at (2, 2), 5 inches high.
const char* const kLayout = "LAYERS 0 1 0 0 16711680 0 0 0 0 Main\n"
                            "STRAIGHT 1 0 0 0 0 HO 1\n"
                            "E 0 0 270\n"
                            "T 2 10 0 90\n"
                            "END\n"
                            "CURVE 2 0 0 0 0 HO 1 0 0 0 10 0\n"
                            "T 1 10 0 270\n"
                            "E 20 10 0\n"
                            "END\n"
                            "STRAIGHT 3 0 0 0 0 HO 1\n"
                            "E 0 200 270 9 0 0 0\n"
                            "E 10 200 90 9 0 0 1\n"
                            "END\n"
                            "STRUCTURE 4 0 0 0 0 HO 1 50 60 0 0 \"\"\n"
                            "Z 16711680 2 2 0 0 360 \"MM\"\n"
                            "END\n";

// A font whose every printable character is a triangle 0.8 em wide that
// advances 0.8 em.
CGL3DText triangleFont()
{
    CGL3DText font;
    for (int code = 0x20; code < 0x7f; ++code) {
        font.metrics[code].cellIncX = 0.8f;
        gli::Recorder r(font.glyphs[code]);
        r.begin(gli::Primitive::Triangles);
        r.vertex(0, 0, 0);
        r.vertex(0.8, 0, 0);
        r.vertex(0.4, 0.7, 0);
        r.end();
    }
    font.built = true;
    return font;
}

class RecordedItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        TempLayout file(kLayout);
        ASSERT_TRUE(doc.onOpenDocument(file.path()));
        ASSERT_NE(track(1), nullptr);
        ASSERT_NE(track(2), nullptr);
        ASSERT_NE(track(3), nullptr);
        ASSERT_NE(doc.otherItems, nullptr);
    }

    CTrackObj* track(int number) { return asTrack(doc.tables.item(number)); }

    RecordSettings settings(int flags, Point3 eye = {1000, 1000, 1000})
    {
        return {flags, eye, &font, &doc.outlineVertices};
    }

    CRavloViewerDoc doc{""};
    CGL3DText font = triangleFont();
};

bool hasColour(const gli::Geometry& g, float r, float gr, float b)
{
    return std::any_of(g.vertices.begin(), g.vertices.end(),
                       [&](const gli::Vertex& v) { return v.r == r && v.g == gr && v.b == b; });
}

TEST_F(RecordedItems, StraightRecordsRailsAndEmbankmentInTheLayerColourWhenAsked)
{
    for (const bool byLayer : {false, true}) {
        gli::Geometry g;
        gli::Recorder r(g);
        track(1)->record(r, settings(byLayer ? ColourByLayer : 0));
        ASSERT_FALSE(g.empty()) << byLayer;
        EXPECT_EQ(g.vertices.size() % 3, 0u) << "triangles only";
        for (const gli::Run& run : g.runs)
            EXPECT_EQ(run.kind, gli::Kind::Triangles);
        // The layer is red; the embankment shows it only when asked.
        EXPECT_EQ(hasColour(g, 1, 0, 0), byLayer);
        // Everything lies along the straight, within its embankment.
        for (const gli::Vertex& v : g.vertices) {
            EXPECT_GE(v.x, -0.01f);
            EXPECT_LE(v.x, 10.01f);
            EXPECT_LT(std::abs(v.y), 3.0f);
        }
    }
}

TEST_F(RecordedItems, TheMatrixPlacesWhatIsRecorded)
{
    gli::Geometry plain, moved;
    {
        gli::Recorder r(plain);
        track(1)->record(r, settings(0));
    }
    {
        gli::Recorder r(moved);
        r.translate(100, 0, 5);
        r.rotate(90, 0, 0, 1);
        track(1)->record(r, settings(0));
    }
    ASSERT_EQ(plain.vertices.size(), moved.vertices.size());
    ASSERT_FALSE(plain.empty());
    // Turned a quarter left, then moved: (x, y, z) becomes (100 - y, x, z + 5).
    for (std::size_t i = 0; i < plain.vertices.size(); ++i) {
        const gli::Vertex& a = plain.vertices[i];
        const gli::Vertex& b = moved.vertices[i];
        EXPECT_NEAR(b.x, 100 - a.y, 1e-4);
        EXPECT_NEAR(b.y, a.x, 1e-4);
        EXPECT_NEAR(b.z, a.z + 5, 1e-4);
        EXPECT_EQ(b.r, a.r);
    }
}

TEST_F(RecordedItems, CurveRailsKeepThreeLevelsApart)
{
    ASSERT_TRUE(track(2)->choosesDetailLevel());
    gli::Geometry item, levels[3];
    gli::Recorder r(item);
    r.levels = {&levels[0], &levels[1], &levels[2]};
    track(2)->record(r, settings(0));
    // Each level is coarser than the one before; the level 2 rails are left
    // out, only the embankment stays.
    EXPECT_GT(levels[0].vertices.size(), levels[1].vertices.size());
    EXPECT_GT(levels[1].vertices.size(), levels[2].vertices.size());
    EXPECT_GT(levels[2].vertices.size(), 0u);
    // The rails' own shades show in the finer levels only.
    const auto railShade = [](const gli::Geometry& g) { return hasColour(g, 0.4f, 0.4f, 0.5f); };
    EXPECT_TRUE(railShade(levels[0]));
    EXPECT_TRUE(railShade(levels[1]));
    EXPECT_FALSE(railShade(levels[2]));

    // Without kept levels, the finest is recorded in place.
    gli::Geometry finest;
    gli::Recorder plain(finest);
    track(2)->record(plain, settings(0));
    const std::size_t outline = item.vertices.size();
    EXPECT_EQ(finest.vertices.size(), levels[0].vertices.size() + outline);
}

TEST_F(RecordedItems, GradeLabelsAreTaggedAndLeftOutUnlessWanted)
{
    const Point3 near{5, 205, 10};
    const struct {
        bool kept;       // gradeLabels set
        bool labelsOnly; // only the labels asked for
        int flags;
        bool body, labels; // what is expected in the target / in the labels
    } cases[] = {
        {false, false, DrawGrades, true, false},
        {true, false, DrawGrades, true, true},
        {true, false, 0, true, false},
        {true, true, DrawGrades, false, true},
    };
    for (const auto& c : cases) {
        gli::Geometry body, labels;
        gli::Recorder r(body);
        if (c.kept)
            r.gradeLabels = &labels;
        RecordSettings s = settings(c.flags, near);
        s.gradeLabelsOnly = c.labelsOnly;
        track(3)->record(r, s);
        EXPECT_EQ(!body.empty(), c.body) << c.kept << c.labelsOnly << c.flags;
        EXPECT_EQ(!labels.empty(), c.labels) << c.kept << c.labelsOnly << c.flags;
        EXPECT_FALSE(hasColour(body, 0, 0, 1)) << "no label among the body";
        if (c.labels) {
            // "10.00%" in blue: six glyphs.
            EXPECT_EQ(labels.vertices.size(), 18u);
            for (const gli::Vertex& v : labels.vertices)
                EXPECT_EQ((std::array{v.r, v.g, v.b}), (std::array{0.0f, 0.0f, 1.0f}));
        }
    }
    // Far from the eye no label is made.
    gli::Geometry body, labels;
    gli::Recorder r(body);
    r.gradeLabels = &labels;
    track(3)->record(r, settings(DrawGrades, {5, 500, 10}));
    EXPECT_TRUE(labels.empty());
}

TEST_F(RecordedItems, StructureTextIsAPartWithItsForms)
{
    gli::Geometry item;
    std::vector<gli::DetailPart> parts;
    gli::Recorder r(item);
    r.details = &parts;
    doc.otherItems->record(r, settings(0));
    ASSERT_EQ(parts.size(), 1u) << "the text; the empty title makes none";
    const gli::DetailPart& text = parts[0];
    EXPECT_EQ(text.rule, gli::DetailRule::Text);
    // "MM" is 1.6 em wide, 5 inches to the em, centred at (0.8, 0.35) em
    // from the text's origin (2, 2, 0.1) in the structure at (50, 60).
    EXPECT_NEAR(text.x, 56, 1e-4);
    EXPECT_NEAR(text.y, 63.75, 1e-4);
    EXPECT_NEAR(text.z, 0.1, 1e-4);
    EXPECT_NEAR(text.size, 5, 1e-4);
    // The fine form is drawn live, the middle one holds both glyphs in red,
    // and so does the far one while the font has no smudges.
    EXPECT_TRUE(text.forms[0].empty());
    ASSERT_EQ(text.forms[1].vertices.size(), 6u);
    ASSERT_EQ(text.forms[2].vertices.size(), 6u);
    EXPECT_EQ(text.forms[2].vertices[3].x, text.forms[1].vertices[3].x);
    for (const gli::Vertex& v : text.forms[1].vertices)
        EXPECT_EQ((std::array{v.r, v.g, v.b}), (std::array{1.0f, 0.0f, 0.0f}));
    // The second "M" starts 0.8 em = 4 inches right of the first.
    EXPECT_NEAR(text.forms[1].vertices[3].x - text.forms[1].vertices[0].x, 4, 1e-4);
    EXPECT_NEAR(text.forms[1].vertices[0].x, 52, 1e-4);

    // Recorded for the live texts, only the finest form of a text near
    // enough comes out, and nothing else.
    const gli::DetailView close{{56, 63.75, 20}, 1000};
    gli::Geometry live;
    gli::Recorder finest(live);
    finest.view = &close;
    finest.finestOnly = true;
    doc.otherItems->record(finest, settings(0));
    EXPECT_EQ(live.vertices.size(), 6u);
    const gli::DetailView far{{56, 63.75, 20}, 10};
    gli::Geometry none;
    gli::Recorder distant(none);
    distant.view = &far;
    distant.finestOnly = true;
    doc.otherItems->record(distant, settings(0));
    EXPECT_TRUE(none.empty());
}

} // namespace

namespace {

bool samePlace(const gli::Vertex& a, const gli::Vertex& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The plan area and the length around the foot outline of an item (its
// points are in thousandths of an inch).
double footArea(const CTrackObj& item)
{
    double twice = 0;
    for (const ZPath& path : item.outline.embankmentBottom)
        for (std::size_t i = 0; i < path.size(); ++i) {
            const ZPoint &a = path[i], &b = path[(i + 1) % path.size()];
            twice += static_cast<double>(a.X) * static_cast<double>(b.Y) -
                     static_cast<double>(b.X) * static_cast<double>(a.Y);
        }
    return std::fabs(twice) / 2 / 1e6;
}

double footLength(const CTrackObj& item)
{
    double length = 0;
    for (const ZPath& path : item.outline.embankmentBottom)
        for (std::size_t i = 0; i < path.size(); ++i) {
            const ZPoint &a = path[i], &b = path[(i + 1) % path.size()];
            length += std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
        }
    return length / 1000;
}

// The far form of a body: fewer vertices than its coarse form, all of them
// points of the finest, in triangles facing up over the foot's area.
void expectFootFacingUp(const gli::DetailPart& p, double area, double tolerance)
{
    const gli::Geometry& far = p.forms[2];
    ASSERT_EQ(far.vertices.size() % 3, 0u);
    ASSERT_FALSE(far.empty());
    EXPECT_LT(far.vertices.size(), p.forms[1].vertices.size() / 2);
    double covered = 0;
    for (std::size_t i = 0; i + 2 < far.vertices.size(); i += 3) {
        const gli::Vertex &a = far.vertices[i], &b = far.vertices[i + 1], &c = far.vertices[i + 2];
        const double twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        EXPECT_GT(twice, 0) << "facing up, triangle " << i / 3;
        covered += twice / 2;
    }
    EXPECT_NEAR(covered, area, tolerance);
    for (const gli::Vertex& v : far.vertices)
        EXPECT_TRUE(std::any_of(p.forms[0].vertices.begin(), p.forms[0].vertices.end(),
                                [&](const gli::Vertex& f) { return samePlace(f, v); }));
}

// Far away, a track item's body and a straight's rails come in a coarse
// form: the body's outlines simplified, the rails left out as far curves
// leave theirs; farther still, seen from above, the foot alone.
TEST_F(RecordedItems, TrackBodiesKeepACoarseFormForFarAway)
{
    for (const int number : {1, 2}) {
        gli::Geometry item;
        std::vector<gli::DetailPart> parts;
        gli::Recorder r(item);
        r.details = &parts;
        track(number)->record(r, settings(0));
        std::vector<const gli::DetailPart*> bodies;
        for (const gli::DetailPart& p : parts)
            if (p.rule == gli::DetailRule::Body)
                bodies.push_back(&p);
        // The straight: its rails, then its body; the curve: its body (its
        // rails choose their level by distance).
        ASSERT_EQ(bodies.size(), number == 1 ? 2u : 1u) << number;
        for (const gli::DetailPart* p : bodies) {
            EXPECT_TRUE(p->byExtent);
            EXPECT_GT(p->size, 0.5f) << "the foot's half width";
            EXPECT_LT(p->size, 2.0f);
            EXPECT_FALSE(p->forms[0].empty());
            EXPECT_FALSE(p->forms[1].empty());
            // A straight's body is a plain quadrilateral already; its rails
            // and the curve's many sections thin out.
            if (number == 1 && p == bodies[1])
                EXPECT_EQ(p->forms[1].vertices.size(), p->forms[0].vertices.size());
            else
                EXPECT_LT(p->forms[1].vertices.size(), p->forms[0].vertices.size() / 3) << number;
            // The middle form lies between the two (for the rails, it is the
            // finest).
            EXPECT_LE(p->forms[3].vertices.size(), p->forms[0].vertices.size()) << number;
            EXPECT_GE(p->forms[3].vertices.size(), p->forms[1].vertices.size()) << number;
            if (number == 2) {
                EXPECT_LT(p->forms[3].vertices.size(), p->forms[0].vertices.size() * 2 / 3);
            }
            for (const gli::Vertex& v : p->forms[3].vertices)
                EXPECT_TRUE(std::any_of(p->forms[0].vertices.begin(), p->forms[0].vertices.end(),
                                        [&](const gli::Vertex& f) { return samePlace(f, v); }));
            // The coarse body keeps points of the fine one.
            for (const gli::Vertex& v : p->forms[1].vertices)
                EXPECT_TRUE(std::any_of(p->forms[0].vertices.begin(), p->forms[0].vertices.end(),
                                        [&](const gli::Vertex& f) { return samePlace(f, v); }));
            // Its extent holds what it draws.
            for (const gli::Vertex& v : p->forms[0].vertices) {
                EXPECT_GE(v.x, p->low[0] - 1e-4f);
                EXPECT_LE(v.x, p->high[0] + 1e-4f);
                EXPECT_GE(v.y, p->low[1] - 1e-4f);
                EXPECT_LE(v.y, p->high[1] + 1e-4f);
            }
            // Far away, the rails are left out, and the body is its foot
            // facing up: a 10 inch straight's 2 x 10 foot half widths; the
            // curve's foot outline within what its simplification may cut
            // off or add (half a half width along the outline).
            if (p != bodies.back())
                EXPECT_TRUE(p->forms[2].empty());
            else if (number == 1)
                expectFootFacingUp(*p, 20 * p->size, 1e-3);
            else
                expectFootFacingUp(*p, footArea(*track(2)), footLength(*track(2)) * p->size / 2);
        }
    }
}

TEST_F(RecordedItems, AViewChoosesTheBodyFormByItsSizeOnTheScreen)
{
    const auto recorded = [this](const gli::DetailView* view, bool finestOnly) {
        gli::Geometry g;
        gli::Recorder r(g);
        r.view = view;
        r.finestOnly = finestOnly;
        track(1)->record(r, settings(0));
        return g.vertices.size();
    };
    // Without a view (the exports), the finest form.
    const std::size_t finest = recorded(nullptr, false);
    const gli::DetailView near{{5, 0, 20}, 1000}, far{{5, 0, 2000}, 100};
    EXPECT_EQ(recorded(&near, false), finest);
    EXPECT_LT(recorded(&far, false), finest * 6 / 10);
    EXPECT_GT(recorded(&far, false), 0u);
    // Drawn live, only texts come out.
    EXPECT_EQ(recorded(&near, true), 0u);
}

} // namespace

namespace {

// Twice the plan area of triangle i of a form (its sign: which way it faces).
double twicePlanArea(const gli::Geometry& g, std::size_t i)
{
    const gli::Vertex &a = g.vertices[3 * i], &b = g.vertices[3 * i + 1], &c = g.vertices[3 * i + 2];
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

bool tunnelColoured(const gli::Geometry& g)
{
    return hasColour(g, 0.7f, 0.7f, 0.9f);
}

// A quarter turn of radius 20 running hidden: its tunnel comes in the forms
// of its body, the roof and walls simplified, and from afar the roof facing
// up only; the wall edges the exports write are those of the finest form.
TEST(RecordedTunnels, TunnelsThinOutFarAwayAndKeepTheirWallEdges)
{
    TempLayout file("LAYERS 0 1 0 0 16711680 0 0 0 0 Main\n"
                    "CURVE 1 0 0 0 0 HO 0 0 0 0 20 0\nE 20.0000 0.0000 180.0\nE 0.0000 20.0000 270.0\nEND\n");
    CRavloViewerDoc doc("");
    ASSERT_TRUE(doc.onOpenDocument(file.path()));
    CTrackObj* curve = asTrack(doc.tables.item(1));
    ASSERT_NE(curve, nullptr);
    CGL3DText font;
    const RecordSettings settings{DrawTunnels, {1000, 1000, 1000}, &font, &doc.outlineVertices};
    gli::Geometry plain;
    gli::Recorder fine(plain);
    curve->record(fine, settings);
    ASSERT_TRUE(tunnelColoured(plain));
    const auto edges = curve->outline.wallEdges;
    ASSERT_GT(edges.size(), 8u);

    gli::Geometry item;
    std::vector<gli::DetailPart> parts;
    gli::Recorder kept(item);
    kept.details = &parts;
    curve->record(kept, settings);
    EXPECT_EQ(curve->outline.wallEdges, edges);
    const auto tunnel = std::find_if(parts.begin(), parts.end(),
                                     [](const gli::DetailPart& p) { return tunnelColoured(p.forms[0]); });
    ASSERT_NE(tunnel, parts.end());
    const auto& forms = tunnel->forms;
    EXPECT_LT(forms[3].vertices.size(), forms[0].vertices.size() * 2 / 3);
    EXPECT_LE(forms[1].vertices.size(), forms[3].vertices.size());
    ASSERT_FALSE(forms[2].empty());
    EXPECT_LT(forms[2].vertices.size(), forms[1].vertices.size());
    // The far form: roof triangles facing up, and walls (standing upright,
    // no plan area) still there.
    int roof = 0, walls = 0;
    for (std::size_t i = 0; i < forms[2].vertices.size() / 3; ++i) {
        const double twice = twicePlanArea(forms[2], i);
        if (std::fabs(twice) < 1e-6)
            ++walls;
        else {
            EXPECT_GT(twice, 0) << "roof triangle " << i;
            ++roof;
        }
    }
    EXPECT_GT(roof, 0);
    EXPECT_GT(walls, 0);
    // Its extent holds every form, from the walls' foot to the roof.
    for (const gli::Geometry& form : forms)
        for (const gli::Vertex& v : form.vertices) {
            EXPECT_GE(v.z, tunnel->low[2] - 1e-4f);
            EXPECT_LE(v.z, tunnel->high[2] + 1e-4f);
            EXPECT_GE(v.x, tunnel->low[0] - 1e-4f);
            EXPECT_LE(v.x, tunnel->high[0] + 1e-4f);
        }
}

} // namespace
