#pragma once

#include <QObject>
#include <functional>
#include <map>

#include "view/camera_views.h"

class CMainFrame;
class QAction;

// The View menu's "Reload" (F5) and the standard views Top, Oblique, Front
// and Side, also offered on the toolbar after the fit button.
class ViewCommands : public QObject {
    Q_OBJECT
public:
    ViewCommands(CMainFrame& frame, std::function<void()> reload);

    QAction* reloadAction() const { return reloadItem; }
    QAction* viewAction(StandardView view) const { return views.at(view); }

    // Places the view's camera for a standard view of the open layout.
    static void show(CMainFrame& frame, StandardView view);

private:
    QAction* reloadItem = nullptr;
    std::map<StandardView, QAction*> views;
};
