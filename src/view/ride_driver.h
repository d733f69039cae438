#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "ride/ride_network.h"
#include "ride/ride_route.h"
#include "view/camera.h"

class SceneRenderer;
class CXBase;

// Drives the view's camera along the track in Ride mode: starts a ride where
// the user double-clicks, moves it by the time gone by at the chosen scale
// speed, and takes the keys and the wheel: Up and Down (or the wheel) set the
// speed, below zero in reverse; Left and Right choose the way at the next
// points; Space pauses; Esc ends the ride and gives back the camera the user
// had before it.
class RideDriver : public QObject {
    Q_OBJECT
public:
    // Speed steps of a key press or a wheel notch, and the limits, in km/h.
    static constexpr double speedStep = 5.0;
    static constexpr double topSpeed = 300.0;
    static constexpr double topReverseSpeed = -100.0;
    static constexpr double startSpeed = 30.0;

    explicit RideDriver(SceneRenderer& scene, QObject* parent = nullptr);
    ~RideDriver() override;

    // Starts on an item near the window point (x, y) of a w x h window,
    // heading away from the end nearer to it. False (nothing changes) when the
    // item is no track.
    bool startAt(const CXBase* item, int x, int y, int w, int h);
    // Starts on an item at a distance from its first end, heading towards
    // its second.
    bool startOn(int item, double distance);
    // Ends the ride; with `restoreCamera` the camera from before the ride
    // comes back.
    void end(bool restoreCamera);
    bool riding() const { return route != nullptr; }

    // A key of the ride; false when the key is not one of them.
    bool keyPress(int key);
    // A wheel turn of delta (120 per notch).
    void wheel(int delta);
    // Moves the ride on by a time; the timer calls it with the time gone by.
    void runFor(double seconds);

    double speed() const { return kmh; }
    void setSpeed(double scaleKmh);
    bool paused() const { return isPaused; }
    // "30 km/h", with " paused", " end of track" and the way chosen for the
    // next points.
    QString statusText() const;
    const RideRoute* ride() const { return route.get(); }
    // The ways ridden so far, or by the last ride once it has ended; none
    // before the first ride.
    std::vector<ItemRoute> riddenWays() const;
    // Another layout is shown: the last ride's ways are of no use any more.
    void forgetLastRide() { lastRidden.clear(); }

signals:
    // The camera moved: the view redraws.
    void moved();
    void statusChanged();

private:
    void begin(int item);
    void tick();
    void placeCamera();

    SceneRenderer& scene;
    std::unique_ptr<RideNetwork> network;
    std::unique_ptr<RideRoute> route;
    QTimer timer;
    QElapsedTimer clock;
    double kmh = startSpeed;
    double ratio = 87.1;
    double eye = 0.0;
    bool isPaused = false;
    bool atEnd = false;
    FloatMatrix savedPlacement;
    FloatMatrix savedRotation;
    std::vector<ItemRoute> lastRidden;
};
