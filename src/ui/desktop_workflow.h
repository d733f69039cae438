#pragma once

#include <QObject>
#include <QString>

#include "view/camera_views.h"

class CMainFrame;
class LayoutReloader;
class ViewCommands;
class WindowState;

// What makes the viewer work beside the planner: the layout reloads when
// its file changes, layout files can be dropped on the window, the standard
// views and Reload sit in the View menu and on the toolbar, and the window
// comes back as it was left.
class DesktopWorkflow : public QObject {
    Q_OBJECT
public:
    explicit DesktopWorkflow(CMainFrame& frame);

    // The frame has shown a layout (or, with an empty path, a new document).
    void layoutShown(const QString& path);
    // The program has started and shown its first layout or document: the
    // view asked for on the command line, then the last navigation mode.
    void started(StandardView view);

    LayoutReloader& reloader() { return *reload; }
    ViewCommands& commands() { return *viewCommands; }
    WindowState& windowState() { return *state; }

private:
    CMainFrame& frame;
    LayoutReloader* reload;
    ViewCommands* viewCommands;
    WindowState* state;
};
