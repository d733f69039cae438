/*
 * Checks the text of writeVrmlWorld against expected strings built from the frame parts below.
 * Those parts are the header with WorldInfo, the fitted viewpoint, the shared appearances, an
 * optional base plane and the Collision group that holds every item. Items made with
 * DocumentBuilder show up in the group's body as lines such as "  # track 3", so the body tells
 * which items were written and in what order. Further tests cover the creation time format,
 * escaping inside strings, buffer stops and turntable end markers, and the caller's stream format
 * after the call.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "export/vrml_export.h"
#include "export_test_items.h"

namespace {

// Fixed paths and a fixed broken-down time make the header the same on every run. tm_year counts
// from 1900, tm_mon from zero and tm_wday from Sunday, so tm_wday 3 is written "Wed".
VrmlWorldInfo sampleInfo()
{
    VrmlWorldInfo info;
    info.targetPath = "/home/me/out.wrl";
    info.layoutPath = "/home/me/plan.mrv";
    info.created.tm_year = 2026 - 1900;
    info.created.tm_mon = 11;
    info.created.tm_mday = 9;
    info.created.tm_wday = 3;
    info.created.tm_hour = 17;
    info.created.tm_min = 55;
    info.created.tm_sec = 19;
    return info;
}

const std::string Header = "#VRML V2.0 utf8\n\n"
                           "WorldInfo{\n title \"/home/me/out.wrl\"\n info [\n"
                           "  \"Layout file : /home/me/plan.mrv\",\n"
                           "  \"Created : Wed 09 Dec 2026. 17:55:19\"\n"
                           "  \"With : RavloViewer\"\n"
                           " ]\n}\n"
                           "NavigationInfo {}\n";

// The viewpoint of a layout without extent: 10 inches from the origin, seen
// from the south at 60 degrees above the horizon (cos 30 = 0.866025).
const std::string OriginViewpoint = "Viewpoint {\n description \"Fit\"\n position 0 8.66025 5\n"
                                    " orientation 1 0 0 -1.0472\n fieldOfView 0.610865\n}\n";

// Each appearance is defined once inside an empty Shape so that later shapes can refer to it by
// name, as the buffer stops do with USE TRACK_END.
const std::string Appearances =
    "Shape{appearance DEF RAIL Appearance{material Material{ emissiveColor 0.2 0.2 0.25 diffuseColor 0.4 0.4 "
    "0.5 "
    "shininess 0.6}}}\n"
    "Shape{appearance DEF TRACK_EMBANKMENT Appearance{material Material{ emissiveColor 0.18 0.1 0.0 "
    "diffuseColor "
    "0.35 0.2 0 shininess 0.2}}}\n"
    "Shape{appearance DEF TRACK_END Appearance{material Material{diffuseColor 0.35 0.2 0 shininess 0.2}}}\n"
    "Shape{appearance DEF TURNTABLE Appearance{material Material{ emissiveColor 0.18 0.1 0.0 diffuseColor "
    "0.35 0.2 "
    "0 }}}\n"
    "Shape{appearance DEF HIDDEN Appearance{material Material{ emissiveColor 0.1 0.1 0.1 diffuseColor 0.2 "
    "0.2 0.2 "
    "transparency 0.0 }}}\n"
    "\n\n";

const std::string CollisionHead = "Collision {\n children[\n";
const std::string CollisionTail = " ]\n}\n\n";

std::string worldText(CRavloViewerDoc& doc, const VrmlWorldInfo& info = sampleInfo())
{
    std::ostringstream out;
    writeVrmlWorld(out, doc, info);
    return out.str();
}

// The text between the head of the Collision group and its tail.
std::string collisionBody(const std::string& world)
{
    const std::size_t start = world.find(CollisionHead);
    EXPECT_NE(start, std::string::npos);
    EXPECT_TRUE(world.ends_with(CollisionTail));
    // When the head or the tail is missing, the checks above fail and the whole world is returned,
    // so the caller's comparison prints all of it.
    if (start == std::string::npos || !world.ends_with(CollisionTail))
        return world;
    const std::size_t from = start + CollisionHead.size();
    return world.substr(from, world.size() - CollisionTail.size() - from);
}

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    // Searching again from at + 1 counts overlapping matches: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(VrmlWorld, EmptyLayoutWithoutBasePlaneWritesOnlyTheFrame)
{
    DocumentBuilder b;
    b.doc.showBasePlane = false;
    EXPECT_EQ(worldText(b.doc), Header + OriginViewpoint + Appearances + CollisionHead + CollisionTail);
}

TEST(VrmlWorld, BasePlaneSpansTheBoundsInVrmlAxes)
{
    DocumentBuilder b;
    b.doc.showBasePlane = true;
    b.doc.basePlaneColor = 0xC0C0C0;
    b.doc.basePlaneOpacity = 90;
    b.doc.basePlaneLevel = -0.2;
    b.doc.tables.bounds = {-1.5, 2, -0.01, 30.25, 40, 3};
    // Colour 0xC0C0C0 gives 192 / 256 = 0.75 per channel, opacity 90 gives transparency 0.1, and
    // the level moves the plane down by 0.2. Bounds list the x, y and z minimums, then the
    // maximums. Layout y becomes minus VRML z, so y 2 and 40 become z -2 and -40, while the plane
    // lies at VRML y 0 inside its Transform.
    const std::string plane =
        "Transform{\n translation 0 -0.2 0\n children[\n  Shape{\n"
        "   appearance Appearance{ material Material{\n"
        "    emissiveColor 0.75 0.75 0.75\n"
        "    diffuseColor 0.75 0.75 0.75\n"
        "    transparency 0.1\n"
        "    }\n   }\n"
        "   geometry IndexedFaceSet{\n    solid FALSE\n    coord Coordinate{\n     point[\n"
        "      -1.5 0 -2\n"
        "      -1.5 0 -40\n"
        "      30.25 0 -40\n"
        "      30.25 0 -2\n"
        "     ]\n    }\n    coordIndex[ 0 1 2 3 -1 ]\n   }\n  }\n ]\n}\n####\n";
    // Fit's distance: 0.82 (2 max(31.75 / 1.6, 38) + 3) = 64.78 from the middle
    // of the bounds (14.375, 21, 1.495), 30 degrees off the vertical to the south.
    const std::string viewpoint = "Viewpoint {\n description \"Fit\"\n position 14.375 57.5961 11.39\n"
                                  " orientation 1 0 0 -1.0472\n fieldOfView 0.610865\n}\n";
    // Traced from the distance above: y = 1.495 + 64.78 cos 30 = 57.596 and z = -21 + 64.78 sin 30
    // = 11.39, where the middle's layout y of 21 has become z -21.
    EXPECT_EQ(worldText(b.doc), Header + viewpoint + Appearances + plane + CollisionHead + CollisionTail);
}

TEST(VrmlWorld, BasePlaneColourHasRedInTheLowByteDividedBy256)
{
    DocumentBuilder b;
    b.doc.basePlaneColor = 0x004080FF; // blue 0x40, green 0x80, red 0xFF
    b.doc.basePlaneOpacity = 25;
    const std::string text = worldText(b.doc);
    // The channels are read from the low byte up as red, green and blue, each divided by 256: 0xFF
    // gives 0.996094, 0x80 gives 0.5 and 0x40 gives 0.25. Opacity 25 gives transparency 1 - 0.25 =
    // 0.75.
    EXPECT_NE(text.find("    emissiveColor 0.996094 0.5 0.25\n    diffuseColor 0.996094 0.5 0.25\n"
                        "    transparency 0.75\n"),
              std::string::npos)
        << text;
}

TEST(VrmlWorld, PathsWithQuotesAndBackslashesStayInsideTheirStrings)
{
    DocumentBuilder b;
    b.doc.showBasePlane = false;
    VrmlWorldInfo info = sampleInfo();
    info.targetPath = "/tmp/my \"best\" plan.wrl";
    info.layoutPath = "C:\\plans\\a.mrv";
    const std::string text = worldText(b.doc, info);
    // Each quote and each backslash gets a backslash in front of it, so every string ends only
    // where the writer closes it.
    EXPECT_NE(text.find(" title \"/tmp/my \\\"best\\\" plan.wrl\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  \"Layout file : C:\\\\plans\\\\a.mrv\",\n"), std::string::npos) << text;
}

TEST(VrmlWorld, CreationTimeUsesEnglishNamesAndTwoDigitFields)
{
    std::tm t{};
    t.tm_year = 2027 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 3;
    t.tm_wday = 0;
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 9;
    // Sunday and January are index 0 of their fields. A one-digit day, hour, minute or second is
    // padded with a leading zero.
    EXPECT_EQ(formatCreationTime(t), "Sun 03 Jan 2027. 07:05:09");
}

TEST(VrmlWorld, TrackItemsOfVisibleLayersAreWrittenFromTheHeadOfTheList)
{
    DocumentBuilder b;
    b.doc.showBasePlane = false;
    b.layer(0, true);
    b.layer(1, false);
    b.track(1, 0, {"T 2 0 0 0"});
    b.track(2, 1, {"T 1 0 0 180", "T 3 0 10 0"});
    b.track(3, 0, {"T 2 0 10 180"});
    b.track(4, 7, {}); // layer never defined: not shown
    // Item 2 is on the hidden layer 1 and item 4 is on a layer never defined, so only items 3 and
    // 1 are written, in the reverse of the order they were added.
    EXPECT_EQ(collisionBody(worldText(b.doc)), "  # track 3\n  # track 1\n");
}

TEST(VrmlWorld, NonTrackItemsOnlyWhenStructuresAreShownAndTheirLayerIsVisible)
{
    for (const bool structures : {false, true}) {
        DocumentBuilder b;
        b.doc.showBasePlane = false;
        b.doc.drawStructures = structures;
        b.layer(0, true);
        b.layer(1, false);
        b.other(10, 0);
        b.other(11, 1);
        b.other(12, 0);
        b.track(1, 0, {});
        b.doc.tables.vrmlColours = {3, 4};
        // The colours of an earlier export are forgotten: the first item finds none defined.
        const std::string expected =
            structures ? "  # track 1\n  # other 12 colours 0\n  # other 10 colours 1\n" : "  # track 1\n";
        // Only items 10 and 12, both on the visible layer 0, appear, and only with structures on.
        // They come after the track item, with the one added later written first.
        EXPECT_EQ(collisionBody(worldText(b.doc)), expected) << "structures " << structures;
    }
}

TEST(VrmlWorld, OpenEndsOfVisibleItemsGetBufferStopsAfterTheItems)
{
    DocumentBuilder b;
    b.doc.showBasePlane = false;
    b.layer(0, true);
    b.layer(1, false);
    b.track(1, 0, {"E 0 0 0", "T 2 0 10 0"});
    b.track(2, 1, {"T 1 0 10 180", "E 0 20 180"});
    const std::string body = collisionBody(worldText(b.doc));
    // Item 2 is hidden: only item 1's open end is marked.
    EXPECT_EQ(count(body, "geometry Extrusion"), 1u) << body;
    EXPECT_EQ(count(body, "appearance USE TRACK_END"), 1u);
    EXPECT_EQ(body.find("  # track 1\n"), 0u);
    // For the end at (0, 0) facing 0 degrees, layout y goes to minus VRML z and the angle to minus
    // a rotation about y; both come out as -0 here.
    EXPECT_NE(body.find("translation 0 0 -0\n rotation 0 1 0 -0\n"), std::string::npos) << body;
}

TEST(VrmlWorld, EndOnTurntableIsMarkedWhenEitherItemIsVisible)
{
    // Item 5 on a hidden layer is joined to the turntable item 6; the end
    // record belongs to the connection of both.
    for (const bool turntableVisible : {true, false}) {
        DocumentBuilder b;
        b.doc.showBasePlane = false;
        b.layer(0, false);
        b.layer(1, turntableVisible);
        b.track(5, 0, {"T 6 3 4 90"});
        b.track(6, 1, {"T 5 3 4 270"});
        ASSERT_EQ(b.doc.tables.endPoints.size(), 1u);
        b.doc.tables.endPoints[0].onTurntable = true;
        const std::string body = collisionBody(worldText(b.doc));
        // The single joint record of items 5 and 6 gets its marker face set (the coordIndex line
        // counted here) only when the turntable's layer is shown. It never gets an Extrusion,
        // which is what the open ends receive.
        EXPECT_EQ(count(body, "     0 3 2 1 -1 4 7 6 5 -1\n"), turntableVisible ? 1u : 0u) << body;
        EXPECT_EQ(count(body, "Extrusion"), 0u);
    }
}

TEST(VrmlWorld, EndJoinedToAnUnknownItemFollowsItsOwnersLayer)
{
    for (const bool ownerVisible : {true, false}) {
        DocumentBuilder b;
        b.doc.showBasePlane = false;
        b.layer(0, ownerVisible);
        b.track(5, 0, {"T 99 3 4 90"});
        b.doc.tables.endPoints[0].onTurntable = true;
        const std::string body = collisionBody(worldText(b.doc));
        // Item 99 is in no table, so the marker follows the layer of item 5 alone.
        EXPECT_EQ(count(body, "     0 3 2 1 -1 4 7 6 5 -1\n"), ownerVisible ? 1u : 0u) << body;
        EXPECT_EQ(b.doc.tables.itemsByNumber.count(99), 0u) << "the export adds no table entries";
    }
}

TEST(VrmlWorld, EndMarkersUseFixedNotationOnceAMeshWriterRan)
{
    for (const bool meshWritten : {false, true}) {
        DocumentBuilder b;
        b.doc.showBasePlane = false;
        b.layer(0, true);
        b.track(1, 0, {"E 10 20 90"}, meshWritten);
        const std::string body = collisionBody(worldText(b.doc));
        // For the end at (10, 20) facing 90 degrees, the translation is 10 0 -20 and the rotation
        // is -π/2 = -1.5708 in both runs. Only the translation switches to four fixed decimals
        // once a mesh writer has run.
        const std::string translation = meshWritten
                                            ? "translation 10.0000 0.0000 -20.0000\n rotation 0 1 0 -1.5708\n"
                                            : "translation 10 0 -20\n rotation 0 1 0 -1.5708\n";
        EXPECT_NE(body.find(translation), std::string::npos) << body;
    }
}

TEST(VrmlWorld, CallersStreamFormatComesBack)
{
    DocumentBuilder b;
    b.layer(0, true);
    b.track(1, 0, {"E 10 20 90"}, true);
    std::ostringstream out;
    out << std::scientific << std::setprecision(2);
    writeVrmlWorld(out, b.doc, sampleInfo());
    EXPECT_NE(out.str().find("\nNavigationInfo {}\n"), std::string::npos);
    EXPECT_NE(out.str().find("transparency 0.1\n"), std::string::npos) << "header parts in the default form";
    out.str("");
    out << 0.5;
    // The scientific notation with two digits, set before the call, is still in force after it.
    EXPECT_EQ(out.str(), "5.00e-01");
}
