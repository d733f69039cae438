/*
 * Sets up the viewer's desktop helpers on the frame: a layout reloader, view commands whose Reload
 * calls that reloader, a window state, and a drop handler that opens dropped layouts. Geometry
 * comes back at construction; the navigation mode comes back only once started.
 */
#include "ui/desktop_workflow.h"

#include "ui/layout_drop.h"
#include "ui/layout_reloader.h"
#include "ui/main_frame.h"
#include "ui/view_commands.h"
#include "ui/window_state.h"

DesktopWorkflow::DesktopWorkflow(CMainFrame& frame)
    : QObject(&frame), frame(frame), reload(new LayoutReloader(frame)),
      viewCommands(new ViewCommands(frame, [this] { reload->reload(); })), state(new WindowState(frame))
{
    new LayoutDrop(frame, [&frame](const QString& path) { frame.openLayout(path); });
    state->restoreGeometry();
}

void DesktopWorkflow::layoutShown(const QString& path)
{
    reload->watch(path);
}

void DesktopWorkflow::started(StandardView view)
{
    // Top is left as it is; any other view named on the command line is shown before the
    // navigation mode comes back.
    if (view != StandardView::Top)
        ViewCommands::show(frame, view);
    state->restoreNavigationMode();
}
