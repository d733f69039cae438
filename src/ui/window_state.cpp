/*
 * Keeps the main window's geometry, toolbar state and navigation mode in the application's
 * settings, all under one group. The constructor installs the object as an event filter on the
 * frame, so save runs whenever the frame gets a close event. The two restore methods read back
 * what save wrote.
 */
#include "ui/window_state.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "ui/main_frame.h"
#include "view/view.h"

namespace {
const char* const Organisation = "Local AppWizard-Generated Applications";
const char* const Application = "RavloViewer";
const char* const Section = "Window";
} // namespace

WindowState::WindowState(CMainFrame& frame) : QObject(&frame), frame(frame)
{
    frame.installEventFilter(this);
}

void WindowState::restoreGeometry()
{
    QSettings settings(Organisation, Application);
    settings.beginGroup(Section);
    const QByteArray geometry = settings.value(QStringLiteral("Geometry")).toByteArray();
    // If there is no saved geometry, or it cannot be applied, the frame is centred on the primary
    // screen's available area. With no primary screen, the frame stays where it is.
    if (geometry.isEmpty() || !frame.restoreGeometry(geometry)) {
        // The first start: centred on the screen, where the "Read File"
        // dialog of the opening shows as well.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect placed = frame.frameGeometry();
            placed.moveCenter(screen->availableGeometry().center());
            frame.move(placed.topLeft());
        }
    }
    const QByteArray bars = settings.value(QStringLiteral("Toolbars")).toByteArray();
    if (!bars.isEmpty())
        frame.restoreState(bars);
}

void WindowState::restoreNavigationMode()
{
    QSettings settings(Organisation, Application);
    settings.beginGroup(Section);
    bool number = false;
    const int mode = settings.value(QStringLiteral("NavigationMode")).toInt(&number);
    // toInt's flag rejects a stored value that is not a number. Only Zoom to Roll (1 to 4) are
    // restored, so a saved Ride mode (5) or any other value leaves the current mode.
    if (number && mode >= ZoomMode && mode <= RollMode)
        frame.view().setNavigationMode(mode);
}

void WindowState::save() const
{
    QSettings settings(Organisation, Application);
    settings.beginGroup(Section);
    settings.setValue(QStringLiteral("Geometry"), frame.saveGeometry());
    settings.setValue(QStringLiteral("Toolbars"), frame.saveState());
    settings.setValue(QStringLiteral("NavigationMode"), frame.view().navigationMode());
}

bool WindowState::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &frame && event->type() == QEvent::Close)
        save();
    // The event is passed on unfiltered, so the close goes ahead after saving.
    return QObject::eventFilter(watched, event);
}
