#pragma once

#include <vector>

#include "check/plan_problem.h"
#include "ride/item_route.h"

struct LayoutTables;
class RideNetwork;

// The shortest way along the track from one item to another: a way through
// the first item, the ways through the items between and a way through the
// last, laid end to end as a train would run them. Empty when no train can
// get from one to the other (or an item is no track).
std::vector<ItemRoute> routeBetween(const RideNetwork& network, int fromItem, int toItem);

// A place of the profile: distance along the route and rail-top height, in
// inches.
struct ProfilePoint {
    double distance = 0.0;
    double height = 0.0;
};

// One item's stretch of the route, with its grade in percent along the
// direction of travel (negative going down).
struct ProfileSpan {
    int item = 0;
    double from = 0.0;
    double to = 0.0;
    double grade = 0.0;
};

// A problem of the plan check where the route passes it.
struct ProfileMark {
    ProblemKind kind = ProblemKind::Clearance;
    ProfilePoint at;
    double value = 0.0;
    std::vector<int> items;
};

// Height against distance along a route, the items' grades and the grade and
// clearance problems marked along it.
struct HeightProfile {
    std::vector<ProfilePoint> points;
    std::vector<ProfileSpan> spans;
    std::vector<ProfileMark> marks;
    bool empty() const { return points.empty(); }
    double length() const { return points.empty() ? 0.0 : points.back().distance; }
    // The height at a distance along the route.
    double heightAt(double distance) const;
};

// The profile of a route, with the problems of a check that lie on it: grade
// stretches (at the middle of each item of the stretch on the route), changes
// of grade at joints of the route, and clearance and same-height problems
// where the route passes their place.
HeightProfile heightProfile(const std::vector<ItemRoute>& route, const PlanCheck& check);
