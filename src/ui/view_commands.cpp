/*
 * Builds the View menu's Reload item and the four standard-view items. When a toolbar named
 * Toolbar exists, each view action is shared with it. The constructor wires the actions, show does
 * the camera work, and views keeps each action under its view for viewAction.
 */
#include "ui/view_commands.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "doc/document.h"
#include "ui/main_frame.h"
#include "ui/view_pictures.h"
#include "view/view.h"

namespace {

struct ViewItem {
    StandardView view;
    const char* text;
    const char* prompt;
};
const ViewItem Items[] = {
    {StandardView::Top, "&Top", "Look straight down on the whole layout"},
    {StandardView::Oblique, "&Oblique", "Look at the whole layout from the south-east, from above"},
    {StandardView::Front, "&Front", "Look at the whole layout from the south"},
    {StandardView::Side, "S&ide", "Look at the whole layout from the east"},
};

} // namespace

ViewCommands::ViewCommands(CMainFrame& frame, std::function<void()> reload) : QObject(&frame)
{
    QMenu* menu = frame.menu(QStringLiteral("&View"));
    // findChild may return null. In that case the menu items are still made and only the toolbar
    // additions are skipped.
    QToolBar* toolbar = frame.findChild<QToolBar*>(QStringLiteral("Toolbar"));
    menu->addSeparator();
    reloadItem = menu->addAction(QStringLiteral("&Reload"));
    reloadItem->setShortcut(QKeySequence(Qt::Key_F5));
    reloadItem->setStatusTip(QStringLiteral("Read the layout file again"));
    connect(reloadItem, &QAction::triggered, this, [reload] { reload(); });

    menu->addSeparator();
    if (toolbar)
        toolbar->addSeparator();
    for (const ViewItem& item : Items) {
        QAction* action = menu->addAction(standardViewPicture(item.view), QString::fromLatin1(item.text));
        action->setStatusTip(QString::fromLatin1(item.prompt));
        // The tooltip drops the mnemonic marker, so "S&ide" reads "Side".
        action->setToolTip(QString(QString::fromLatin1(item.text)).remove('&'));
        const StandardView view = item.view;
        connect(action, &QAction::triggered, this, [&frame, view] { show(frame, view); });
        if (toolbar)
            toolbar->addAction(action);
        views[view] = action;
    }
}

void ViewCommands::show(CMainFrame& frame, StandardView view)
{
    CRavloViewerView& v = frame.view();
    // Top goes through the view's own fit rather than showStandardView.
    if (view == StandardView::Top) {
        v.fit();
        return;
    }
    showStandardView(v.renderer().camera, view, v.renderer().fitBounds(), v.renderer().aspect);
    // The mode is also set through the view, and update asks for a repaint with the new camera.
    v.setNavigationMode(ZoomMode);
    v.update();
}
