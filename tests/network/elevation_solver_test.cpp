/*
 * Tests building the links between track ends and solving heights for ends without one.
 * buildNeighbours is checked on items whose lengths a TestTrack supplies. solveFrom and
 * solveElevations are checked on small networks with traced numbers. Both are then compared with
 * the written-out method of elevation_reference on random networks and random one-way links, bit
 * for bit.
 */
#include "network/elevation_solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

#include "base/layout_tables.h"
#include "elevation_reference.h"
#include "track/track_obj.h"

namespace {

// A track item whose lengths between its ends are set by the test; it
// remembers the order of the length questions it was asked.
class TestTrack : public CTrackObj {
public:
    TestTrack(LayoutTables& tables, int itemNumber) : CTrackObj(tables) { number = itemNumber; }

    // Lengths are keyed by the unordered pair, so either order finds them; a pair never set gives
    // 0.001. Each question is recorded so a test can check which direction was asked.
    double lengthBetween(int a, int b) override
    {
        calls.emplace_back(a, b);
        const auto it = lengths.find(std::minmax(a, b));
        return it == lengths.end() ? 0.001 : it->second;
    }
    void setLength(int a, int b, double length) { lengths[std::minmax(a, b)] = length; }

    std::map<std::pair<int, int>, double> lengths;
    std::vector<std::pair<int, int>> calls;
};

// Ends joined by links both ways, as the neighbour step builds them.
void link(std::vector<EndPoint>& ends, int a, int b, double length)
{
    // Links both ways with one length, so searches can run either direction.
    ends[a].neighbours.emplace_back(b, length);
    ends[b].neighbours.emplace_back(a, length);
}

void give(std::vector<EndPoint>& ends, int e, double z)
{
    ends[e].elevationDefined = true;
    ends[e].position.z = z;
}

// Rounds to single precision, as solved heights are stored.
double single(double v)
{
    return static_cast<double>(static_cast<float>(v));
}

// Comparing bit patterns makes equality exact, down to the sign of a zero.
std::uint64_t bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// Registers the end of item owner towards item other (-1 for a free end).
int registerEnd(LayoutTables& tables, TestTrack& owner, int other)
{
    // When a second item registers an end towards the first, the tables return the end already
    // registered for the pair (checked in the first test below).
    EndPoint record;
    record.owner = owner.number;
    record.other = other;
    const int n = tables.registerEnd(record);
    owner.ends.push_back(n);
    return n;
}

TEST(BuildNeighbours, SharedEndListsTheEndsOfBothItems)
{
    LayoutTables tables;
    TestTrack a(tables, 7), b(tables, 3);
    const int free7 = registerEnd(tables, a, -1);
    const int joined = registerEnd(tables, a, 3);
    // Item 3 naming item 7 gets the same end that item 7 registered towards item 3.
    EXPECT_EQ(registerEnd(tables, b, 7), joined);
    const int free3 = registerEnd(tables, b, -1);
    a.setLength(free7, joined, 4.0);
    b.setLength(free3, joined, 6.0);
    tables.itemsByNumber[7] = &a;
    tables.itemsByNumber[3] = &b;

    buildNeighbours(tables);
    // The joined end is keyed (3, 7): its owner is item 3, whose ends come first.
    using N = std::vector<std::pair<int, double>>;
    // The joined end lists neighbours from both items, each with its own item's length: 6 from
    // item 3, 4 from item 7.
    EXPECT_EQ(tables.endPoints[joined].neighbours, (N{{free3, 6.0}, {free7, 4.0}}));
    EXPECT_EQ(tables.endPoints[free7].neighbours, (N{{joined, 4.0}}));
    EXPECT_EQ(tables.endPoints[free3].neighbours, (N{{joined, 6.0}}));
    // The length is asked from the neighbour to the end itself.
    EXPECT_NE(std::find(b.calls.begin(), b.calls.end(), std::make_pair(free3, joined)), b.calls.end());
    EXPECT_NE(std::find(a.calls.begin(), a.calls.end(), std::make_pair(joined, free7)), a.calls.end());
}

TEST(BuildNeighbours, MissingItemsGiveFewerNeighbours)
{
    LayoutTables tables;
    TestTrack a(tables, 5);
    const int first = registerEnd(tables, a, -1);
    // Ends towards missing items are keyed by the two item numbers, smaller first; the smaller
    // number is taken as the owner.
    const int towardsMissingLarger = registerEnd(tables, a, 9);  // keyed (5, 9): owner 5 exists
    const int towardsMissingSmaller = registerEnd(tables, a, 2); // keyed (2, 5): owner 2 missing
    tables.itemsByNumber[5] = &a;
    a.setLength(first, towardsMissingLarger, 2.0);
    a.setLength(first, towardsMissingSmaller, 3.0);
    a.setLength(towardsMissingLarger, towardsMissingSmaller, 5.0);

    buildNeighbours(tables);
    using N = std::vector<std::pair<int, double>>;
    EXPECT_EQ(tables.endPoints[towardsMissingLarger].neighbours,
              (N{{first, 2.0}, {towardsMissingSmaller, 5.0}}));
    // Its owner, 2, does not exist, so nothing lists this end's neighbours, although first still
    // lists it: the links here go one way.
    EXPECT_TRUE(tables.endPoints[towardsMissingSmaller].neighbours.empty());
    EXPECT_EQ(tables.endPoints[first].neighbours,
              (N{{towardsMissingLarger, 2.0}, {towardsMissingSmaller, 3.0}}));
}

TEST(BuildNeighbours, ShortOrBadLengthsCountAsOneThousandth)
{
    LayoutTables tables;
    TestTrack a(tables, 1);
    const int e0 = registerEnd(tables, a, -1);
    const int e1 = registerEnd(tables, a, -1);
    const int e2 = registerEnd(tables, a, -1);
    // Negative, NaN and zero lengths all become 0.001, like an unset pair.
    a.setLength(e0, e1, -3.0);
    a.setLength(e0, e2, std::nan(""));
    a.setLength(e1, e2, 0.0);
    tables.itemsByNumber[1] = &a;
    buildNeighbours(tables);
    // Each end of the item neighbours its two others.
    ASSERT_EQ(tables.endPoints.size(), 3u);
    for (const EndPoint& e : tables.endPoints) {
        EXPECT_EQ(e.neighbours.size(), 2u);
        for (const auto& [n, w] : e.neighbours)
            EXPECT_EQ(w, 0.001);
    }
}

TEST(SolveElevations, EvenClimbBetweenTwoHeights)
{
    // Ends at track distances 0, 2, 5, 8 and 10, heights 0 and 2 at the ends.
    std::vector<EndPoint> ends(5);
    link(ends, 0, 1, 2.0);
    link(ends, 1, 2, 3.0);
    link(ends, 2, 3, 3.0);
    link(ends, 3, 4, 2.0);
    give(ends, 0, 0.0);
    give(ends, 4, 2.0);
    LayoutTables tables;
    tables.endPoints = ends;
    solveElevations(tables);
    // The climb is 2 over 10, so 0.2 per unit: end 1 at distance 2 gets 0.4, end 3 at 8 gets 1.6,
    // both rounded to single precision.
    const double expected[] = {0.0, single(0.4), 1.0, single(1.6), 2.0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(tables.endPoints[i].elevationDefined);
        EXPECT_EQ(tables.endPoints[i].position.z, expected[i]) << i;
    }
    // The float-rounded 0.4 is not the double 0.4, so this shows the rounding happened.
    EXPECT_NE(tables.endPoints[1].position.z, 0.4);
}

TEST(SolveElevations, HeightsCarrySinglePrecision)
{
    std::vector<EndPoint> ends(3);
    link(ends, 0, 1, 1.0);
    link(ends, 1, 2, 1.0);
    give(ends, 0, 0.0);
    give(ends, 2, 4.2);
    LayoutTables tables;
    tables.endPoints = ends;
    solveElevations(tables);
    // 4.2 over two lengths gives 2.1 halfway, rounded to a float that lies below 2.1.
    EXPECT_EQ(tables.endPoints[1].position.z, single(2.1));
    EXPECT_LT(tables.endPoints[1].position.z, 2.1);
}

TEST(SolveElevations, DeadEndSidingLiesLevel)
{
    // 0 (height 3) - 1 - 2 - 3 (height 5); a siding 1 - 4 - 5 hangs from the climb,
    // a siding 6 - 7 from end 0.
    std::vector<EndPoint> ends(8);
    link(ends, 0, 1, 1.0);
    link(ends, 1, 2, 1.0);
    link(ends, 2, 3, 2.0);
    link(ends, 1, 4, 5.0);
    link(ends, 4, 5, 5.0);
    link(ends, 0, 6, 1.0);
    link(ends, 6, 7, 1.0);
    give(ends, 0, 3.0);
    give(ends, 3, 5.0);
    LayoutTables tables;
    tables.endPoints = ends;
    solveElevations(tables);
    // The climb 0 to 3 is 2 over 4, so end 1 gets 3.5 and end 2 gets 4.0. The sidings reach no
    // further known end and are fixed afterwards. End 4 reaches end 1 and takes 3.5, then 5
    // reaches 4. End 6 reaches 0 and takes 3.0, then 7 reaches 6.
    const double expected[] = {3.0, 3.5, 4.0, 5.0, 3.5, 3.5, 3.0, 3.0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(tables.endPoints[i].elevationDefined) << i;
        EXPECT_EQ(tables.endPoints[i].position.z, expected[i]) << i;
    }
}

TEST(SolveElevations, SteeperClimbIsFixedFirst)
{
    // 0 (height 0) -2- 1 -2- 2 -2- 3 (height 7), and 2 -1- 4 -1- 5 (height 2).
    // 3 to 5 climbs 5 in 4 (1.25), steeper than 0 to 3 (7 in 6): it fixes end 2
    // at 4.5, which then splits the other climb.
    std::vector<EndPoint> ends(6);
    link(ends, 0, 1, 2.0);
    link(ends, 1, 2, 2.0);
    link(ends, 2, 3, 2.0);
    link(ends, 2, 4, 1.0);
    link(ends, 4, 5, 1.0);
    give(ends, 0, 0.0);
    give(ends, 3, 7.0);
    give(ends, 5, 2.0);
    LayoutTables tables;
    tables.endPoints = ends;
    solveElevations(tables);
    // End 2 lies 2 before end 3 on the 1.25 climb: 7 - 2.5 = 4.5. End 4 lies 1 further: 3.25. Then
    // 0 to 2 is 4.5 over 4, so end 1 at distance 2 gets 2.25.
    EXPECT_EQ(tables.endPoints[2].position.z, 4.5);
    EXPECT_EQ(tables.endPoints[4].position.z, 3.25);
    EXPECT_EQ(tables.endPoints[1].position.z, 2.25);
}

TEST(SolveElevations, TwoKnownEndsOfOneTrackStayAsRead)
{
    std::vector<EndPoint> ends(2);
    link(ends, 0, 1, 10.0);
    give(ends, 0, 0.1);
    give(ends, 1, 2.1);
    LayoutTables tables;
    tables.endPoints = ends;
    // The link between the two known ends is never followed, so their heights stay the exact
    // doubles as read, not float-rounded.
    solveElevations(tables);
    EXPECT_EQ(tables.endPoints[0].position.z, 0.1);
    EXPECT_EQ(tables.endPoints[1].position.z, 2.1);
}

TEST(SolveFrom, KnownNeighbourReachedOnlyTheLongWay)
{
    // 0 and 1 are joined directly (length 1) and through end 2 (1 + 1).
    std::vector<EndPoint> ends(3);
    link(ends, 0, 1, 1.0);
    link(ends, 0, 2, 1.0);
    link(ends, 2, 1, 1.0);
    give(ends, 0, 0.0);
    give(ends, 1, 1.0);
    LayoutTables tables;
    tables.endPoints = ends;
    // The direct link from a known start to a known end is refused. End 1 is reached through end 2
    // at distance 2: grade 1 / 2, with end 2 halfway at 0.5.
    const ElevationPath r = solveFrom(tables, 0);
    EXPECT_EQ(r.grade, 0.5);
    using P = std::vector<std::pair<int, double>>;
    EXPECT_EQ(r.path, (P{{0, 0.0}, {2, 0.5}, {1, 1.0}}));
}

TEST(SolveFrom, NothingReachedGivesNoGrade)
{
    std::vector<EndPoint> ends(3);
    link(ends, 0, 1, 1.0);
    give(ends, 0, 1.0);
    LayoutTables tables;
    tables.endPoints = ends;
    // The only neighbour leads nowhere known: grade -1 and an empty path.
    const ElevationPath r = solveFrom(tables, 0);
    EXPECT_EQ(r.grade, -1.0);
    EXPECT_TRUE(r.path.empty());
}

TEST(SolveFrom, EqualGradesGoToTheLargerEnd)
{
    std::vector<EndPoint> ends(4);
    link(ends, 0, 1, 1.0);
    link(ends, 1, 2, 1.0);
    link(ends, 1, 3, 1.0);
    give(ends, 0, 0.0);
    give(ends, 2, 2.0);
    give(ends, 3, -2.0);
    LayoutTables tables;
    tables.endPoints = ends;
    // Ends 2 and 3 both lie 2 away with a difference of 2, grade 1. The tie goes to end 3, and the
    // signed slope puts end 1 at -1.
    const ElevationPath r = solveFrom(tables, 0);
    EXPECT_EQ(r.grade, 1.0);
    using P = std::vector<std::pair<int, double>>;
    EXPECT_EQ(r.path, (P{{0, 0.0}, {1, -1.0}, {3, -2.0}}));
}

TEST(SolveElevations, UnknownStartTakesTheSteepestKnownEnd)
{
    // Links one way only: end 0 leads to 1 (height 1, length 1) and 2
    // (height 3, length 2), neither leads back. 3 / 2 beats 1 / 1.
    std::vector<EndPoint> ends(3);
    ends[0].neighbours = {{1, 1.0}, {2, 2.0}};
    give(ends, 1, 1.0);
    give(ends, 2, 3.0);
    LayoutTables tables;
    tables.endPoints = ends;
    // No known end has links, so every round ends at once. The search from end 0 then finds 1 with
    // grade 1 / 1 and 2 with grade 3 / 2, and end 0 takes 3, level.
    solveElevations(tables);
    EXPECT_TRUE(tables.endPoints[0].elevationDefined);
    EXPECT_EQ(tables.endPoints[0].position.z, 3.0);
}

TEST(SolveElevations, GroupsWithoutKnownHeightKeepTheirHeights)
{
    std::vector<EndPoint> ends(5);
    link(ends, 0, 1, 1.0);
    link(ends, 2, 3, 1.0);
    link(ends, 3, 4, 1.0);
    give(ends, 0, 2.0);
    ends[3].position.z = 0.7; // no height given: the value as read stays
    LayoutTables tables;
    tables.endPoints = ends;
    solveElevations(tables);
    // End 1 takes end 0's height, level. The group 2-3-4 reaches no known end and is left alone,
    // including the 0.7 read for end 3.
    EXPECT_EQ(tables.endPoints[1].position.z, 2.0);
    EXPECT_TRUE(tables.endPoints[1].elevationDefined);
    for (int i = 2; i < 5; ++i)
        EXPECT_FALSE(tables.endPoints[i].elevationDefined) << i;
    EXPECT_EQ(tables.endPoints[3].position.z, 0.7);
}

TEST(SolveElevations, NoKnownHeightChangesNothing)
{
    std::vector<EndPoint> ends(3);
    link(ends, 0, 1, 1.0);
    link(ends, 1, 2, 1.0);
    ends[1].position.z = 0.3;
    LayoutTables tables;
    tables.endPoints = ends;
    solveElevations(tables);
    for (const EndPoint& e : tables.endPoints)
        EXPECT_FALSE(e.elevationDefined);
    EXPECT_EQ(tables.endPoints[1].position.z, 0.3);
}

// Random networks for the comparison with the method written out in full.
struct NetworkStyle {
    const char* name;
    std::vector<double> lengths; // empty: any length from 0.5 to 20
    std::vector<double> heights; // empty: any height from -5 to 5
    // Chance that an end starts with a known height.
    double givenShare;
    double joinShare; // share of ends joined to an earlier item
    bool treeOnly;    // at most one joined end per new item
    bool oddEnds;     // ends towards missing items, duplicated joins
    // Items per network, from minItems to maxItems inclusive, and how many seeds are run.
    int minItems = 1;
    int maxItems = 20;
    unsigned seeds = 150;
};

// Lets gtest print the parameter by its name.
void PrintTo(const NetworkStyle& style, std::ostream* out)
{
    *out << style.name;
}

class RandomNetwork {
public:
    // Everything is drawn from one mt19937 with the given seed, so each seed gives the same
    // network every run.
    RandomNetwork(const NetworkStyle& style, unsigned seed) : rng(seed)
    {
        const int itemCount =
            style.minItems +
            static_cast<int>(rng() % static_cast<unsigned>(style.maxItems - style.minItems + 1));
        for (int k = 0; k < itemCount; ++k) {
            // Numbered with gaps so that ends can name missing items on both sides.
            items.push_back(std::make_unique<TestTrack>(tables, 10 * (k + 1)));
            TestTrack& item = *items.back();
            // One to four ends, weighted towards two and three.
            const int endCount = std::vector<int>{1, 2, 2, 2, 3, 3, 4}[rng() % 7];
            bool joined = false;
            int lastPartner = -1;
            for (int e = 0; e < endCount; ++e) {
                // An end towards a missing item, on either side.
                if (style.oddEnds && chance(0.05)) {
                    registerEnd(tables, item, chance(0.5) ? 5 : 10 * itemCount + 15);
                } else if (style.oddEnds && lastPartner >= 0 && chance(0.1)) {
                    joinWith(item, *items[lastPartner]);
                } else if (k > 0 && chance(style.joinShare) && !(style.treeOnly && joined)) {
                    lastPartner = static_cast<int>(rng() % k);
                    joinWith(item, *items[lastPartner]);
                    joined = true;
                } else {
                    registerEnd(tables, item, -1);
                }
            }
        }
        for (auto& item : items) {
            tables.itemsByNumber[item->number] = item.get();
            // Every pair of an item's ends gets a length, drawn from the style's list or its
            // range.
            for (std::size_t a = 0; a < item->ends.size(); ++a)
                for (std::size_t b = a + 1; b < item->ends.size(); ++b)
                    item->setLength(item->ends[a], item->ends[b], pick(style.lengths, 0.5, 20.0));
        }
        // Positions are cleared first. Some ends get a known height. Of the rest, one in five
        // carries a height as read, which the last step's grades start from.
        for (EndPoint& end : tables.endPoints) {
            end.position = {};
            if (chance(style.givenShare)) {
                end.elevationDefined = true;
                end.position.z = pick(style.heights, -5.0, 5.0);
            } else if (chance(0.2)) {
                end.position.z = pick(style.heights, -5.0, 5.0);
            }
        }
    }

    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; }
    double pick(const std::vector<double>& from, double low, double high)
    {
        if (from.empty())
            return std::uniform_real_distribution<double>(low, high)(rng);
        return from[rng() % from.size()];
    }
    void joinWith(TestTrack& item, TestTrack& partner)
    {
        // Both items register an end naming each other, which gives the one shared end.
        registerEnd(tables, item, partner.number);
        registerEnd(tables, partner, item.number);
    }

    std::mt19937 rng;
    LayoutTables tables;
    std::vector<std::unique_ptr<TestTrack>> items;
};

// Flags must match and heights must match bit for bit.
void expectSameHeights(const std::vector<EndPoint>& got, const std::vector<EndPoint>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].elevationDefined, want[i].elevationDefined) << "end " << i;
        EXPECT_EQ(bits(got[i].position.z), bits(want[i].position.z))
            << "end " << i << ": " << got[i].position.z << " instead of " << want[i].position.z;
    }
}

class SolverMatchesMethod : public ::testing::TestWithParam<NetworkStyle> {};

TEST_P(SolverMatchesMethod, OnRandomNetworks)
{
    for (unsigned seed = 1; seed <= GetParam().seeds; ++seed) {
        SCOPED_TRACE(seed);
        RandomNetwork net(GetParam(), seed);
        buildNeighbours(net.tables);
        // Copied after buildNeighbours, so the written-out method sees the same links.
        std::vector<EndPoint> reference = net.tables.endPoints;

        // Single searches from every end agree before solving.
        for (int s = 0; s < static_cast<int>(reference.size()); ++s) {
            const ElevationPath fast = solveFrom(net.tables, s);
            const ElevationPath slow = referenceSolveFrom(reference, s);
            ASSERT_EQ(bits(fast.grade), bits(slow.grade)) << "start " << s;
            ASSERT_EQ(fast.path, slow.path) << "start " << s;
        }
        referenceSolveElevations(reference);
        solveElevations(net.tables);
        expectSameHeights(net.tables.endPoints, reference);
        // Stops at the first failing seed, so a failure is reported once.
        if (HasFailure())
            return;
    }
}

// Each style runs 150 seeds unless it gives its own item range and seed count, as the large ones
// do.
INSTANTIATE_TEST_SUITE_P(
    Styles, SolverMatchesMethod,
    ::testing::Values(
        NetworkStyle{"Trees", {}, {}, 0.15, 0.6, true, false},
        NetworkStyle{"Loops", {}, {}, 0.15, 0.7, false, false},
        NetworkStyle{"EqualLengths", {1.0}, {}, 0.2, 0.7, false, false},
        NetworkStyle{"EqualGrades", {1.0, 2.0}, {0.0, 1.0, 2.0, -1.0}, 0.25, 0.7, false, false},
        NetworkStyle{"ManyHeights", {1.0, 2.0, 3.0}, {}, 0.5, 0.7, false, false},
        NetworkStyle{"Disconnected", {}, {0.0, 1.5}, 0.1, 0.3, false, false},
        NetworkStyle{"OddEnds", {1.0, 2.5}, {0.0, 1.0, 3.0}, 0.2, 0.6, false, true},
        // Hundreds of items and many rounds, where remembered climbs go
        // stale and must be searched again.
        NetworkStyle{"LargeLoops", {}, {}, 0.05, 0.8, false, false, 60, 100, 3},
        NetworkStyle{
            "LargeEqualGrades", {1.0, 2.0}, {0.0, 1.0, 2.0, -1.0}, 0.05, 0.8, false, false, 60, 100, 3},
        NetworkStyle{"LargeTrees", {}, {}, 0.03, 0.9, true, false, 300, 500, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Links that need not go both ways, as a malformed layout can give.
TEST(SolverMatchesMethodOneWay, OnRandomLinks)
{
    // Fixed seed, 2 to 26 ends. Each end has up to three links drawn at random, which may point to
    // itself, repeat, or have no link back.
    std::mt19937 rng(77);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int count = 2 + static_cast<int>(rng() % 25);
        std::vector<EndPoint> ends(count);
        const double lengths[] = {1.0, 1.0, 2.0, 0.5, 3.25};
        const double heights[] = {0.0, 1.0, 2.0, 0.1, -3.0};
        for (int e = 0; e < count; ++e) {
            const int links = static_cast<int>(rng() % 4);
            for (int l = 0; l < links; ++l)
                ends[e].neighbours.emplace_back(static_cast<int>(rng() % count), lengths[rng() % 5]);
            // One end in four is known. Of the others, one in five carries a height as read.
            if (rng() % 4 == 0)
                give(ends, e, heights[rng() % 5]);
            else if (rng() % 5 == 0)
                ends[e].position.z = heights[rng() % 5];
        }
        LayoutTables tables;
        tables.endPoints = ends;
        // The written-out method solves its own copy, ends; the solver solves the copy in tables.
        referenceSolveElevations(ends);
        solveElevations(tables);
        expectSameHeights(tables.endPoints, ends);
        if (HasFailure())
            return;
    }
}

} // namespace
