/*
 * Checks the text the VRML writers produce: embankment path sets and the hidden roof-and-walls
 * shape as IndexedFaceSet nodes with fixed four-decimal coordinates, and coloured bands that
 * define an appearance once and then reuse it. Each writer takes a point's position from the
 * record its Z indexes and writes it as x, z, -y, so height is the second number and plan y
 * becomes negated depth. coordIndex numbers points in writing order and ends each path with -1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "mesh/mesh_vrml.h"
#include "mesh/outline_mesh.h"

namespace {

// Text shared by every face set up to the first line of points; it ends with the three-space
// indent that opens each such line.
const std::string kHeader = "   geometry IndexedFaceSet{\n    solid FALSE\n    convex FALSE\n    coord "
                            "Coordinate {\n     point [\n   ";

OutlineVertex at(double x, double y, double z)
{
    // A record at (x, y, z) with w 1 and dz 1; the output checked here depends only on the
    // position.
    return {x, y, z, 1, 0, 0, 1, 0};
}

// One path over the given records.
ZPath pathOver(std::int64_t first, std::int64_t count)
{
    // Plan X and Y stay zero because the writers find positions through Z alone, so only the
    // indices first to first + count - 1 matter.
    ZPath path;
    for (std::int64_t z = first; z < first + count; ++z)
        path.push_back({0, 0, z});
    return path;
}

} // namespace

TEST(MeshVrml, EmbankmentOfTwoSixPointPathsWritesThreeLinesOfFour)
{
    // Record (2, 3, 1) comes out as 2.0000 1.0000 -3.0000; a line breaks after four points, and
    // the bottom path's indices carry on from 6 after the top path's -1.
    OutlineVertices vertices = {at(0, 1, 1),    at(1, 1, 1),    at(2, 2, 1),    at(2, 3, 1),
                                at(1, 4, 1),    at(0, 3, 1),    at(10, 1, 0.5), at(11, 1, 0.5),
                                at(12, 2, 0.5), at(12, 3, 0.5), at(11, 4, 0.5), at(10, 3, 0.5)};
    std::ostringstream out;
    writeEmbankment(out, "TRACK_EMBANKMENT", {pathOver(0, 6)}, {pathOver(6, 6)}, vertices);
    const std::string expected =
        "  Shape {\n   appearance USE TRACK_EMBANKMENT\n" + kHeader +
        "      0.0000    1.0000   -1.0000      1.0000    1.0000   -1.0000"
        "      2.0000    1.0000   -2.0000      2.0000    1.0000   -3.0000\n   "
        "      1.0000    1.0000   -4.0000      0.0000    1.0000   -3.0000"
        "     10.0000    0.5000   -1.0000     11.0000    0.5000   -1.0000\n   "
        "     12.0000    0.5000   -2.0000     12.0000    0.5000   -3.0000"
        "     11.0000    0.5000   -4.0000     10.0000    0.5000   -3.0000\n"
        "     ]\n    }\n    coordIndex [\n     0 1 2 3 4 5 -1 6 7 8 9 10 11 -1 \n    ]\n   }\n  }\n";
    EXPECT_EQ(out.str(), expected);
    // Writing 0.5 to the same stream afterwards shows the writer leaves fixed four-decimal
    // formatting in place for later output.
    out.str("");
    out << 0.5;
    EXPECT_EQ(out.str(), "0.5000") << "the stream stays in fixed notation with 4 decimals";
}

TEST(MeshVrml, EmptyEmbankmentWritesEmptyLists)
{
    std::ostringstream out;
    // No paths and no records still give a whole node, with empty point and index lists.
    writeEmbankment(out, "TRACK_EMBANKMENT", {}, {}, {});
    EXPECT_EQ(out.str(), "  Shape {\n   appearance USE TRACK_EMBANKMENT\n" + kHeader +
                             "\n     ]\n    }\n    coordIndex [\n     \n    ]\n   }\n  }\n");
}

TEST(MeshVrml, NumbersThatAreNotFiniteAreWrittenAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Record 0 has x NaN and z infinite, record 1 has y minus infinity, so its -y is infinite;
    // each of these is written as 0.0000.
    OutlineVertices vertices = {at(nan, 1, inf), at(1, -inf, 2)};
    std::ostringstream out;
    writeEmbankment(out, "RAIL", {pathOver(0, 2)}, {}, vertices);
    const std::string text = out.str();
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_NE(text.find("      0.0000    0.0000   -1.0000      1.0000    2.0000    0.0000\n"),
              std::string::npos)
        << text;
}

TEST(MeshVrml, HiddenWritesRoofThenOneLineOfFourPointsPerWall)
{
    OutlineMesh mesh;
    // Only crossSection[1] is used here: walls drop by 2, from the edge height 3 down to 1.
    mesh.crossSection = {1, 2, 0, 0, 0, 0};
    mesh.footprint = {pathOver(0, 3)};
    OutlineVertices vertices = {at(1, 2, 3), at(4, 2, 3), at(4, 5, 3)};
    // Entries are taken in pairs, one wall each: (1,2)-(4,2) and (4,2)-(4,5). Each wall gets its
    // own line: top of the first end, its foot, the foot of the second end, then that end's top.
    mesh.wallEdges = {{1, 2, 3, 1}, {4, 2, 3, 1}, {4, 2, 3, 1}, {4, 5, 3, 1}};
    std::ostringstream out;
    writeHidden(out, mesh, vertices);
    const std::string expected =
        "  Shape {\n   appearance USE HIDDEN\n" + kHeader +
        "      1.0000    3.0000   -2.0000      4.0000    3.0000   -2.0000      4.0000    3.0000   -5.0000\n"
        "         1.0000    3.0000   -2.0000      1.0000    1.0000   -2.0000"
        "      4.0000    1.0000   -2.0000      4.0000    3.0000   -2.0000\n"
        "         4.0000    3.0000   -2.0000      4.0000    1.0000   -2.0000"
        "      4.0000    1.0000   -5.0000      4.0000    3.0000   -5.0000\n"
        "     ]\n    }\n    coordIndex [\n     0 1 2 -1 3 4 5 6 -1 7 8 9 10 -1 \n    ]\n   }\n  }\n";
    EXPECT_EQ(out.str(), expected);

    // With no wall edges only the roof triangle is indexed.
    mesh.wallEdges.clear();
    out.str("");
    writeHidden(out, mesh, vertices);
    EXPECT_NE(out.str().find("coordIndex [\n     0 1 2 -1 \n"), std::string::npos) << "roof only";
}

TEST(MeshVrml, BandDefinesItsColourOnceThenReusesIt)
{
    Band band;
    addBandPoint(band, 1, 2, 0.5);
    addBandPoint(band, 3, 2, 0.5);
    addBandPoint(band, 3, 4.25, 0.5);
    // Band points use the stream's default notation, not fixed, and come back from thousandths, so
    // 4.25 is written as -4.25 depth.
    const std::string geometry = kHeader +
                                 "            1       0.5        -2            3       0.5        -2"
                                 "            3       0.5     -4.25\n"
                                 "     ]\n    }\n    coordIndex [\n      0 1 2 -1 \n     ]\n   }\n  }\n";
    std::ostringstream out;
    // Channels are divided by 256, so 255 is written 0.996094; with reuse false the appearance is
    // defined as C plus the id, with reuse true only referenced by that name.
    writeBandShape(out, band, 3, 255, 0, 0, false);
    EXPECT_EQ(out.str(), "  Shape{\n     appearance DEF C3 Appearance{\n      material Material{\n"
                         "     emissiveColor 0.996094 0 0\n"
                         "     diffuseColor 0 0 0     transparency 0.0\n     ambientIntensity 0.0\n"
                         "     shininess 0.0\n    }\n   }\n" +
                             geometry);
    out.str("");
    writeBandShape(out, band, 3, 255, 0, 0, true);
    EXPECT_EQ(out.str(), "  Shape{\n     appearance USE C3\n" + geometry);
}

TEST(MeshVrml, BandPointsAreWrittenFourToALine)
{
    Band band;
    for (int i = 0; i < 5; ++i)
        addBandPoint(band, i, 1, 2);
    std::ostringstream out;
    writeBandShape(out, band, 7, 0, 128, 64, false);
    const std::string text = out.str();
    // 128 / 256 = 0.5 and 64 / 256 = 0.25.
    EXPECT_NE(text.find("     emissiveColor 0 0.5 0.25\n"), std::string::npos);
    // The fifth point opens a new line: "\n   ", then "    " and its fields.
    EXPECT_NE(text.find("            3         2        -1\n       "
                        "        4         2        -1\n     ]"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("      0 1 2 3 4 -1 \n"), std::string::npos);
}

TEST(MeshBand, PointsAreTruncatedToThousandthsInOnePath)
{
    // Every coordinate, height included, is truncated toward zero in thousandths: -0.0019 gives
    // -1, -1.9999 gives -1999, height 2.5 gives Z 2500; both points go into the single path.
    Band band;
    addBandPoint(band, 12.3456789, -0.0019, 2.5);
    addBandPoint(band, -1.9999, 0, 0);
    ASSERT_EQ(band.paths.size(), 1u);
    ASSERT_EQ(band.paths[0].size(), 2u);
    EXPECT_EQ(band.paths[0][0], (ZPoint{12345, -1, 2500}));
    EXPECT_EQ(band.paths[0][1], (ZPoint{-1999, 0, 0}));
}
