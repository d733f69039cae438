// Two items joined to each other at both of their common ends: every kind
// keeps both ends, the partner finds the shared end at its own position, and
// heights flow through both joins.

#include <gtest/gtest.h>

#include <cmath>

#include "track/curve.h"
#include "track/straight.h"
#include "track/turn_out_item.h"
#include "track/turnout.h"
#include "track_fixture.h"

namespace {

// The planar position of end i of an item.
Point3 endAt(LoadedLayout& l, const CTrackObj& item, std::size_t i)
{
    return l.end(item.ends.at(i)).position;
}

} // namespace

// A circle of two half circles: item 1 runs east from north to south, item 2
// west from south to north. Both are drawn, each half a circle long.
TEST(JoinedTwice, CircleOfTwoHalfCurves)
{
    LoadedLayout l(std::string(kLayer0) + "CURVE 1 0 0 0 0 N 1 0 0 0 20 0\n"
                                          "\tT 2 0 20 90 9 0 0 1\n"
                                          "\tT 2 0 -20 270\n"
                                          "\tEND\n"
                                          "CURVE 2 0 0 0 0 N 1 0 0 0 20 0\n"
                                          "\tT 1 0 -20 270\n"
                                          "\tT 1 0 20 90 9 0 0 1\n"
                                          "\tEND\n");
    EXPECT_TRUE(l.messages().empty());
    Curve* a = l.item<Curve>(1);
    Curve* b = l.item<Curve>(2);
    ASSERT_EQ(a->ends.size(), 2u);
    ASSERT_EQ(b->ends.size(), 2u);
    // Two shared records, one per join, each listed by both curves.
    EXPECT_EQ(l.doc.tables.endPoints.size(), 2u);
    EXPECT_EQ(a->ends[0], b->ends[1]);
    EXPECT_EQ(a->ends[1], b->ends[0]);
    EXPECT_NEAR(endAt(l, *b, 0).y, -20.0, 1e-6);
    EXPECT_NEAR(endAt(l, *b, 1).y, 20.0, 1e-6);
    const double half = 20.0 * std::acos(-1.0);
    for (Curve* c : {a, b}) {
        ASSERT_NE(c->segments, nullptr) << c->number;
        EXPECT_NEAR(c->length, half, 1e-4) << c->number;
        EXPECT_NEAR(c->lengthBetween(c->ends[0], c->ends[1]), half, 1e-4) << c->number;
    }
    // Item 1 bulges east, item 2 west.
    EXPECT_GT(a->centrePoint.x, 19.0);
    EXPECT_LT(b->centrePoint.x, -19.0);
    // The height given at the north end reaches the south end through either half.
    EXPECT_NEAR(endAt(l, *a, 1).z, 1.0, 1e-6);
    for (const auto& [e, w] : l.doc.tables.endPoints[a->ends[1]].neighbours) {
        EXPECT_EQ(e, a->ends[0]);
        EXPECT_NEAR(w, half, 1e-4);
    }
    EXPECT_EQ(l.doc.tables.endPoints[a->ends[1]].neighbours.size(), 2u);
}

// A balloon loop: a curve leaving a turnout and coming back to it. Heights
// given at the turnout's open end spread over the loop.
TEST(JoinedTwice, BalloonLoopOnOneTurnout)
{
    LoadedLayout l(std::string(kLayer0) + "TURNOUT 5 0 0 0 0 N 1 0 0 0 0 \"Wye\"\n"
                                          "\tS 0 0 0 0 0 10\n"
                                          "\tS 0 0 0 -10 0 10\n"
                                          "\tE 0 0 180 9 0 0 2\n"
                                          "\tT 7 0 10 0\n"
                                          "\tT 7 -10 10 0\n"
                                          "\tEND\n"
                                          "CURVE 7 0 0 0 0 N 1 -5 10 0 5 0\n"
                                          "\tT 5 -10 10 0\n"
                                          "\tT 5 0 10 0\n"
                                          "\tEND\n");
    EXPECT_TRUE(l.messages().empty());
    Turnout* t = l.item<Turnout>(5);
    Curve* c = l.item<Curve>(7);
    ASSERT_EQ(t->ends.size(), 3u);
    ASSERT_EQ(c->ends.size(), 2u);
    EXPECT_EQ(c->ends[0], t->ends[2]);
    EXPECT_EQ(c->ends[1], t->ends[1]);
    ASSERT_NE(c->segments, nullptr);
    // From (-10, 10) clockwise over the top of the circle to (0, 10).
    EXPECT_NEAR(c->length, 5.0 * std::acos(-1.0), 1e-4);
    EXPECT_NEAR(c->centrePoint.y, 15.0, 1e-6);
    // Every end of the loop is level with the open end's height.
    for (int e : t->ends)
        EXPECT_NEAR(l.end(e).position.z, 2.0, 1e-6) << e;
}

// A straight both of whose ends lie on one turnout (a crossover of two
// parallel tracks).
TEST(JoinedTwice, StraightWithBothEndsOnOneTurnout)
{
    LoadedLayout l(std::string(kLayer0) + "STRAIGHT 3 0 0 0 0 N 1\n"
                                          "\tT 4 0 0 90 9 0 0 1\n"
                                          "\tT 4 10 0 270 9 0 0 2\n"
                                          "\tEND\n"
                                          "TURNOUT 4 0 0 0 0 N 1 0 0 0 0 \"Crossing\"\n"
                                          "\tS 0 0 0 0 0 10\n"
                                          "\tS 0 0 10 0 10 10\n"
                                          "\tT 3 10 0 270\n"
                                          "\tT 3 0 0 90\n"
                                          "\tE 0 10 0\n"
                                          "\tE 10 10 0\n"
                                          "\tEND\n");
    EXPECT_TRUE(l.messages().empty());
    Straight* s = l.item<Straight>(3);
    Turnout* t = l.item<Turnout>(4);
    ASSERT_EQ(s->ends.size(), 2u);
    EXPECT_NE(s->ends[0], s->ends[1]);
    EXPECT_EQ(t->ends[0], s->ends[1]);
    EXPECT_EQ(t->ends[1], s->ends[0]);
    EXPECT_NEAR(s->length, 10.0, 1e-9);
    ASSERT_NE(s->segments, nullptr);
    EXPECT_NEAR(s->segments->grade, 10.0, 1e-5);
}
