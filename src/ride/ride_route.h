#pragma once

#include <deque>

#include "ride/ride_network.h"

// The way a ride runs through the network: the ways through the items it has
// passed and is about to pass, laid end to end, and a place on them. It grows
// ahead (and behind, when running backwards) through the shared ends as the
// ride goes, taking at each turnout the way chosen before the points, and
// ends where the track does: at an open end, a buffer stop, a turntable.
class RideRoute {
public:
    // Heading and grade are blended over `blend` inches before and after the
    // place (a chord of the centre line), so that kinks at joints turn the
    // view smoothly.
    RideRoute(const RideNetwork& network, double blend);

    // Starts on a way through one item at a distance from its entry (the
    // distance may run on into the items beyond).
    void start(const ItemRoute& route, double distance);
    // Starts on an item at a distance from its first end, heading towards
    // its second (the straight way when there are several); false when the
    // item has no way from its first end.
    bool startOn(int item, double distance);

    // Moves along the way (backwards when negative) and returns how far it
    // got: less than asked when the track ends.
    double advance(double distance);
    // The place on the centre line, with heading and grade blended.
    RidePose pose() const;
    // The place with the heading and grade of the piece under it.
    RidePose exactPose() const;
    // The item the place is on (0 before a start).
    int currentItem() const;
    bool started() const { return !legs.empty(); }
    // How many ways through items the route holds now.
    std::size_t wayCount() const { return legs.size(); }
    // The ways the place has been on since the start, end to end in the
    // route's own direction (from the start's entry onwards), however often
    // the ride turned back on them.
    std::vector<ItemRoute> ridden() const { return {riddenWays.begin(), riddenWays.end()}; }

    // The way to take at the next turnout not yet reached; ways already laid
    // beyond the place (either way) and not yet run on are laid again.
    void setChoice(RouteChoice c);
    RouteChoice choice() const { return pendingChoice; }

private:
    struct Leg {
        ItemRoute route;
        double begin = 0.0;
        bool choseWay = false;
        // The place has been on this way: it is kept when the choice changes.
        bool visited = false;
        double finish() const { return begin + route.length(); }
    };

    RidePose poseAt(double at) const;
    std::size_t legIndexAt(double at) const;
    double firstBegin() const { return legs.front().begin; }
    double lastFinish() const { return legs.back().finish(); }
    // Lays ways until the route covers [from, to] or the track ends.
    void cover(double from, double to);
    bool growAhead();
    bool growBehind();
    void forgetFarWays();
    void moveTowards(double target);
    void noteLegEntered(std::size_t before);
    void noteRidden(const Leg& leg);

    const RideNetwork& network;
    double blend;
    std::deque<Leg> legs;
    double place = 0.0;
    std::size_t currentLeg = 0;
    RouteChoice pendingChoice = RouteChoice::Straight;
    // The ways ridden, and the stretch of the route they cover.
    std::deque<ItemRoute> riddenWays;
    double riddenFrom = 0.0;
    double riddenTo = 0.0;
};
