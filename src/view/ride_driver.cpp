/*
 * Runs a ride, with route non-null exactly while a ride is going. startAt and startOn build a
 * fresh RideNetwork from the document and check the start before changing any state. begin then
 * saves the camera (only when no ride is running), sets the scale-dependent ratio, eye height and
 * clearance, makes the route, and starts the clock and the timer. Each timer tick moves the route
 * by the elapsed time times the speed and puts the camera in the cab. end stops the timer, keeps
 * the ridden ways and can restore the saved camera. The moved and statusChanged signals tell the
 * view to redraw and to refresh its status text.
 */
#include "view/ride_driver.h"

#include <algorithm>
#include <cmath>

#include "doc/document.h"
#include "ride/eye_height.h"
#include "ride/ride_start.h"
#include "track/track_obj.h"
#include "view/ride_camera.h"
#include "view/scene_renderer.h"

namespace {
// The longest time one tick moves the ride: after a stall the ride goes on
// rather than leaping ahead.
constexpr double longestStep = 0.25;

// Window position of a layout point under the camera of the last frame, with
// the view's perspective of 35 degrees.
bool project(const SceneRenderer& scene, const Point3& p, int w, int h, double& x, double& y)
{
    // lastModelView is the camera of the frame last drawn, so this matches what the user clicked
    // on.
    const Vector4 e = transformPoint(scene.camera.lastModelView, {p.x, p.y, p.z, 1.0});
    // Eye-space z at or above 0 is at or behind the eye, which looks down -z; such a point has no
    // window position.
    if (e[2] >= 0.0)
        return false;
    // This must stay in step with the view's 35-degree field of view; f = cot(17.5 degrees), about
    // 3.17.
    const double f = 1.0 / std::tan(35.0 / 2.0 * M_PI / 180.0);
    x = (1.0 + f / scene.aspect * e[0] / -e[2]) * w / 2.0;
    // Window y grows downwards, hence 1 minus the projected y.
    y = (1.0 - f * e[1] / -e[2]) * h / 2.0;
    return true;
}
} // namespace

RideDriver::RideDriver(SceneRenderer& scene, QObject* parent) : QObject(parent), scene(scene)
{
    // A 15 ms interval gives about 66 ticks a second; each tick measures its real elapsed time, so
    // an uneven interval does not change the speed.
    timer.setInterval(15);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &RideDriver::tick);
}

RideDriver::~RideDriver() = default;

bool RideDriver::startAt(const CXBase* item, int x, int y, int w, int h)
{
    if (!item || !scene.doc)
        return false;
    // The start is searched on a fresh network, so a failing search leaves any running ride
    // untouched.
    auto net = std::make_unique<RideNetwork>(scene.doc->tables);
    const auto start = rideStartNear(*net, item->number, [&](const Point3& p) {
        double px = 0.0, py = 0.0;
        if (!project(scene, p, w, h, px, py))
            return 1e12;
        return std::hypot(px - x, py - y);
    });
    if (!start)
        return false;
    network = std::move(net);
    begin(item->number);
    // begin makes a new route, so the start goes onto that one.
    route->start(*start->route, start->distance);
    placeCamera();
    return true;
}

bool RideDriver::startOn(int item, double distance)
{
    if (!scene.doc)
        return false;
    auto net = std::make_unique<RideNetwork>(scene.doc->tables);
    // A throwaway route with a blend length of 0 tests the start before any state changes.
    RideRoute trial(*net, 0.0);
    if (!trial.startOn(item, 0.0))
        return false;
    network = std::move(net);
    begin(item);
    route->startOn(item, distance);
    placeCamera();
    return true;
}

void RideDriver::begin(int item)
{
    // Saved only when no ride is running, so starting again in mid-ride keeps the camera from
    // before the first ride.
    if (!route) {
        savedPlacement = scene.camera.placement;
        savedRotation = scene.camera.rotation;
    }
    const CTrackObj* t = network->item(item);
    // An item that is not found gives an empty scale string to each lookup below.
    ratio = scaleRatio(t ? t->scale : std::string());
    eye = eyeHeight(t ? t->scale : std::string());
    scene.rideClearance = cabMarkClearance(t ? t->scale : std::string());
    route = std::make_unique<RideRoute>(*network, blendLength(t ? t->scale : std::string()));
    kmh = startSpeed;
    isPaused = false;
    atEnd = false;
    // The clock restarts here, so the first tick measures from the start and not from a previous
    // ride.
    clock.start();
    timer.start();
    emit statusChanged();
}

void RideDriver::end(bool restoreCamera)
{
    if (!route)
        return;
    timer.stop();
    // Kept so that riddenWays still answers after the ride has ended.
    lastRidden = route->ridden();
    route.reset();
    network.reset();
    scene.rideClearance = 0;
    if (restoreCamera) {
        scene.camera.placement = savedPlacement;
        scene.camera.rotation = savedRotation;
        emit moved();
    }
    emit statusChanged();
}

void RideDriver::setSpeed(double scaleKmh)
{
    // Speeds are kept from -100 (reverse) to 300 km/h.
    kmh = std::clamp(scaleKmh, topReverseSpeed, topSpeed);
    emit statusChanged();
}

bool RideDriver::keyPress(int key)
{
    if (!route)
        return false;
    switch (key) {
    case Qt::Key_Up:
        setSpeed(kmh + speedStep);
        return true;
    case Qt::Key_Down:
        setSpeed(kmh - speedStep);
        return true;
    case Qt::Key_Left:
        // Pressing Left again returns the choice to straight; Right behaves in the same way.
        route->setChoice(route->choice() == RouteChoice::Left ? RouteChoice::Straight : RouteChoice::Left);
        emit statusChanged();
        return true;
    case Qt::Key_Right:
        route->setChoice(route->choice() == RouteChoice::Right ? RouteChoice::Straight : RouteChoice::Right);
        emit statusChanged();
        return true;
    case Qt::Key_Space:
        isPaused = !isPaused;
        emit statusChanged();
        return true;
    case Qt::Key_Escape:
        end(true);
        return true;
    default:
        return false;
    }
}

void RideDriver::wheel(int delta)
{
    // A notch of 120 changes the speed by 5 km/h; a touchpad delta of 60 changes it by 2.5.
    if (route)
        setSpeed(kmh + speedStep * delta / 120.0);
}

void RideDriver::tick()
{
    // restart returns the milliseconds since the last restart and starts timing again.
    const double seconds = clock.restart() / 1000.0;
    runFor(std::min(seconds, longestStep));
}

void RideDriver::runFor(double seconds)
{
    if (!route || isPaused || kmh == 0.0)
        return;
    // A negative kmh gives a negative distance, which drives the route in reverse.
    const double wanted = modelInchesPerSecond(kmh, ratio) * seconds;
    const double moved = route->advance(wanted);
    // A move short of the wanted distance by more than 0.1 % counts as blocked; for example,
    // wanted 2.0 and moved 1.9.
    const bool blocked = std::fabs(moved) < std::fabs(wanted) * 0.999;
    if (blocked) {
        // The track ends here: the ride stops.
        kmh = 0.0;
    }
    // The signal fires when atEnd changes or while blocked; since blocking sets kmh to 0, the next
    // tick returns early, so the block signals only once.
    if (blocked != atEnd || blocked) {
        atEnd = blocked;
        emit statusChanged();
    }
    // The camera goes to where the route stopped, including when it is blocked.
    placeCamera();
}

void RideDriver::placeCamera()
{
    placeCameraInCab(scene.camera, route->pose(), eye);
    emit moved();
}

QString RideDriver::statusText() const
{
    if (!route)
        return {};
    // The speed is shown with no decimals.
    QString text = QStringLiteral("%1 km/h").arg(kmh, 0, 'f', 0);
    if (isPaused)
        text += QStringLiteral(" paused");
    if (atEnd)
        text += QStringLiteral(" end of track");
    if (route->choice() == RouteChoice::Left)
        text += QStringLiteral(", next points: left");
    else if (route->choice() == RouteChoice::Right)
        text += QStringLiteral(", next points: right");
    return text;
}

std::vector<ItemRoute> RideDriver::riddenWays() const
{
    // lastRidden is empty before the first ride and after forgetLastRide.
    return route ? route->ridden() : lastRidden;
}
