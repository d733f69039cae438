#include "ride/ride_route.h"

#include <algorithm>
#include <cmath>

#include "track/track_obj.h"

namespace {
// Most ways laid in one step, and held at once: a loop of items without
// length would otherwise grow the route for ever.
constexpr int mostWaysPerStep = 256;
constexpr std::size_t mostWays = 4096;
// The longest stretch (inches) one move lays ways for at once.
constexpr double longestStretch = 500.0;
} // namespace

RideRoute::RideRoute(const RideNetwork& network, double blend) : network(network), blend(blend) {}

void RideRoute::start(const ItemRoute& route, double distance)
{
    legs.clear();
    legs.push_back({route, 0.0, false, true});
    place = 0.0;
    currentLeg = 0;
    riddenWays.assign(1, route);
    riddenFrom = 0.0;
    riddenTo = route.length();
    cover(-blend, blend);
    advance(distance);
}

bool RideRoute::startOn(int item, double distance)
{
    const CTrackObj* t = network.item(item);
    if (!t || t->ends.empty())
        return false;
    const std::vector<const ItemRoute*> ways = network.routesFrom(item, t->ends[0]);
    std::vector<const ItemRoute*> towards;
    for (const ItemRoute* r : ways)
        if (t->ends.size() >= 2 && r->exitEnd == t->ends[1])
            towards.push_back(r);
    const ItemRoute* way = chooseRoute(towards.empty() ? ways : towards, RouteChoice::Straight);
    if (!way)
        return false;
    start(*way, distance);
    return true;
}

double RideRoute::advance(double distance)
{
    if (legs.empty())
        return 0.0;
    const double from = place, target = place + distance;
    // A long move goes in stretches, so that the ways held stay few; it ends
    // where a stretch gets no further.
    while (place != target) {
        const double before = place;
        moveTowards(std::clamp(target, place - longestStretch, place + longestStretch));
        if (place == before)
            break;
    }
    return place - from;
}

void RideRoute::moveTowards(double target)
{
    if (target >= place)
        cover(place, target + blend);
    else
        cover(target - blend, place);
    place = std::clamp(target, firstBegin(), lastFinish());
    const std::size_t before = currentLeg;
    currentLeg = legIndexAt(place);
    for (std::size_t i = std::min(before, currentLeg); i <= std::max(before, currentLeg); ++i) {
        legs[i].visited = true;
        noteRidden(legs[i]);
    }
    noteLegEntered(before);
    cover(place - blend, place + blend);
    forgetFarWays();
}

void RideRoute::noteLegEntered(std::size_t before)
{
    // Passing the points uses the choice up; the next turnout takes the
    // straight way again unless another is chosen.
    if (currentLeg != before && legs[currentLeg].choseWay)
        pendingChoice = RouteChoice::Straight;
}

void RideRoute::noteRidden(const Leg& leg)
{
    // A way is new to the log when it lies wholly beyond either end of the
    // stretch ridden; ways within it were logged when first passed.
    constexpr double slack = 1e-6;
    if (leg.begin >= riddenTo - slack && leg.finish() > riddenTo + slack) {
        riddenWays.push_back(leg.route);
        riddenTo = leg.finish();
    } else if (leg.finish() <= riddenFrom + slack && leg.begin < riddenFrom - slack) {
        riddenWays.push_front(leg.route);
        riddenFrom = leg.begin;
    }
}

void RideRoute::setChoice(RouteChoice c)
{
    pendingChoice = c;
    if (legs.empty())
        return;
    while (legs.size() > currentLeg + 1 && !legs.back().visited)
        legs.pop_back();
    while (currentLeg > 0 && !legs.front().visited) {
        legs.pop_front();
        --currentLeg;
    }
    cover(place - blend, place + blend);
}

void RideRoute::cover(double from, double to)
{
    for (int i = 0; i < mostWaysPerStep && lastFinish() < to && legs.size() < mostWays; ++i)
        if (!growAhead())
            break;
    for (int i = 0; i < mostWaysPerStep && firstBegin() > from && legs.size() < mostWays; ++i)
        if (!growBehind())
            break;
}

bool RideRoute::growAhead()
{
    const Leg& last = legs.back();
    const int exit = last.route.exitEnd;
    const int next = network.itemAcross(exit, last.route.item);
    if (!next)
        return false;
    const std::vector<const ItemRoute*> ways = network.routesFrom(next, exit);
    const ItemRoute* way = chooseRoute(ways, pendingChoice);
    if (!way)
        return false;
    legs.push_back({*way, last.finish(), ways.size() > 1, false});
    return true;
}

bool RideRoute::growBehind()
{
    const Leg& first = legs.front();
    const int entry = first.route.entryEnd;
    const int previous = network.itemAcross(entry, first.route.item);
    if (!previous)
        return false;
    // Backing, the eye still faces forwards: its left is the right of the
    // way the ride runs.
    const RouteChoice mirrored = pendingChoice == RouteChoice::Left    ? RouteChoice::Right
                                 : pendingChoice == RouteChoice::Right ? RouteChoice::Left
                                                                       : RouteChoice::Straight;
    const std::vector<const ItemRoute*> ways = network.routesFrom(previous, entry);
    const ItemRoute* way = chooseRoute(ways, mirrored);
    if (!way)
        return false;
    ItemRoute back = way->reversed();
    const double length = back.length();
    legs.push_front({std::move(back), first.begin - length, ways.size() > 1, false});
    ++currentLeg;
    return true;
}

void RideRoute::forgetFarWays()
{
    // Keep what the blend needs on both sides, and a little more.
    while (currentLeg > 0 && legs.front().finish() < place - 4.0 * blend - 1.0) {
        legs.pop_front();
        --currentLeg;
    }
    while (legs.size() > currentLeg + 1 && legs.back().begin > place + 4.0 * blend + 1.0)
        legs.pop_back();
}

std::size_t RideRoute::legIndexAt(double at) const
{
    for (std::size_t i = 0; i < legs.size(); ++i)
        if (at <= legs[i].finish())
            return i;
    return legs.size() - 1;
}

RidePose RideRoute::poseAt(double at) const
{
    const Leg& l = legs[legIndexAt(at)];
    return l.route.at(at - l.begin);
}

RidePose RideRoute::exactPose() const
{
    return legs.empty() ? RidePose{} : poseAt(place);
}

RidePose RideRoute::pose() const
{
    RidePose pose = exactPose();
    if (legs.empty())
        return pose;
    const double a = std::max(place - blend, firstBegin()), b = std::min(place + blend, lastFinish());
    const Point3 p = poseAt(a).position, q = poseAt(b).position;
    const double run = std::hypot(q.x - p.x, q.y - p.y);
    if (b - a > 1e-9 && run > 1e-9) {
        pose.heading = headingOf(q.x - p.x, q.y - p.y);
        pose.grade = (q.z - p.z) / run;
    }
    return pose;
}

int RideRoute::currentItem() const
{
    return legs.empty() ? 0 : legs[currentLeg].route.item;
}
