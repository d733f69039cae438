/*
 * Builds the main window around the document and its 3D view: menus, toolbar, status panes, two
 * dock panels and a map from command ids to actions. Handlers change a setting on the view or
 * document, then updateCommandStates() reads every check mark and pane text back from the view, so
 * the widgets always show the view's state. Opening goes through openLayout(), which waits for the
 * GL context, updates the recent list and title, and tells the workflow. Construction order
 * matters: panels made in the View menu are used by the status bar and toolbar, and the destructor
 * removes panels and view before closing the document.
 */
#include "ui/main_frame.h"
#include "ui/export_menu.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "doc/document.h"
#include "base/scale_profile.h"
#include "export/vrml_export.h"
#include "ui/about_dialog.h"
#include "ui/base_plane_dialog.h"
#include "ui/desktop_workflow.h"
#include "ui/dialog_units.h"
#include "ui/gl_message_boxes.h"
#include "ui/layers_dialog.h"
#include "ui/grade_colouring.h"
#include "ui/height_profile_panel.h"
#include "ui/layout_reloader.h"
#include "ui/plan_check_panel.h"
#include "ui/print_view.h"
#include "ui/toolbar_pictures.h"
#include "view/ride_driver.h"
#include "view/view.h"

namespace {
const char* const AppTitle = "RavloViewer";
// Filters are separated by ";;"; the first is the one selected when the dialog opens.
const char* const OpenFilter = "Morvane files(*.mrv);;All Files (*.*)";
// The indicator texts, by LockKeys::Key.
const char* const LockTexts[3] = {"CAP", "NUM", "SCRL"};

// A status pane whose width is fixed by its initial text.
QLabel* fixedPane(const QString& initial, QWidget* parent)
{
    auto* pane = new QLabel(initial, parent);
    // The 8 extra pixels leave room beside the text; a shorter text later never makes the pane
    // narrower than its initial one.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(initial) + 8);
    pane->setAlignment(Qt::AlignCenter);
    return pane;
}
} // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), doc(std::make_unique<CRavloViewerDoc>(programFolder())), describeHost(this),
      loadMessages(describeHost), printerSetup(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Load messages go to this sink; LayoutReloader puts itself in its place during a reload and
    // restores it afterwards.
    doc->messageSink = &loadMessages;
    showGlMessagesOver(this);
    viewWidget = new CRavloViewerView(doc.get());
    viewWidget->setDescribeHost(&describeHost);
    // An empty text means OpenGL is usable. Otherwise the view is kept only by viewWithoutContext
    // and never shown, so viewWidget stays non-null for the panels and handlers that use it.
    const QString problem = CRavloViewerView::openGLProblem();
    if (problem.isEmpty()) {
        setCentralWidget(viewWidget);
    } else {
        viewWithoutContext.reset(viewWidget);
        setCentralWidget(new QWidget(this));
        // Shown once the window is up; the program keeps running without a
        // picture.
        QTimer::singleShot(0, this, [this, problem] { QMessageBox::warning(this, AppTitle, problem); });
    }
    setWindowIcon(programIcon());

    // Menus come before the toolbar, which reuses the Ride and Plan Check actions, and before the
    // status bar, whose grade colouring needs planCheck and the Color by Grade action.
    createMenus();
    createToolbar();
    createStatusBar();
    // Any change of the view's status texts refreshes check marks and panes.
    connect(viewWidget, &CRavloViewerView::statusTextsChanged, this, &CMainFrame::updateCommandStates);
    connect(viewWidget, &CRavloViewerView::openGLFailed, this,
            [this](const QString& message) { QMessageBox::warning(this, AppTitle, message); });
    resize(1000, 720);
    updateTitle();
    updateCommandStates();
    // Made last, once menus, panels and the view exist, so the workflow can reach them.
    workflow = new DesktopWorkflow(*this);
    connect(&workflow->reloader(), &LayoutReloader::reloaded, this, &CMainFrame::onReloaded);
    // An edit in the properties refreshes the panels that depend on the model.
    describeHost.setEditHandler([this] { onPropertiesEdited(); });
}

void CMainFrame::onReloaded()
{
    // After a reload the grade colouring and the height profile follow the new model; the plan
    // check is not recomputed here, unlike after a property edit.
    gradeColouring->refresh();
    heightProfile->modelChanged();
}

void CMainFrame::onPropertiesEdited()
{
    // A hidden plan check is not recomputed.
    if (planCheck->isVisible())
        planCheck->recompute();
    gradeColouring->refresh();
    heightProfile->modelChanged();
}

CMainFrame::~CMainFrame()
{
    // The dialogs, the panels and the view refer to the document: they go first.
    describeHost.setEditHandler({});
    // Panels are deleted and their pointers cleared before the document closes; the edit handler
    // goes first so no edit reaches a deleted panel.
    delete heightProfile;
    heightProfile = nullptr;
    delete planCheck;
    planCheck = nullptr;
    stopGlMessagesOver(this);
    doc->onCloseDocument();
    // takeCentralWidget() returns the view, or the placeholder when OpenGL failed; in that case
    // the view is freed by viewWithoutContext.reset().
    delete takeCentralWidget();
    viewWithoutContext.reset();
    // With viewWidget null, a late updateCommandStates() returns at once.
    viewWidget = nullptr;
}

QAction* CMainFrame::addCommand(QMenu* menu, int command, const QString& text)
{
    QAction* action = menu->addAction(text);
    // A second action for the same id replaces the first in the map.
    commands[command] = action;
    return action;
}

void CMainFrame::setStandardPrompts()
{
    // What the status bar says while the pointer rests on a standard command.
    const std::pair<int, const char*> prompts[] = {
        {CmdFileNew, "Create a new document"},
        {CmdFileOpen, "Open an existing document"},
        {CmdExportVrml, "Export the model as a VRML world"},
        {CmdPrint, "Print the active document"},
        {CmdPrintPreview, "Display full pages"},
        {CmdPrintSetup, "Change the printer and printing options"},
        {CmdExit, "Quit the application"},
        {CmdEditCopy, "Copy the selection and put it on the Clipboard"},
        {CmdStatusBar, "Show or hide the status bar"},
        {CmdAbout, "Display program information, version number and copyright"},
    };
    // Called at the end of createMenus, once every listed id has its action; operator[] on an id
    // not yet added would insert a null action and dereference it.
    for (const auto& [command, prompt] : prompts)
        commands[command]->setStatusTip(QString::fromLatin1(prompt));
}

void CMainFrame::createMenus()
{
    createFileMenu();

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    menus["&Edit"] = edit;
    QAction* copy = addCommand(edit, CmdEditCopy, QStringLiteral("&Copy"));
    // Both Ctrl+C and Ctrl+Insert are bound; the item starts disabled and no handler is connected
    // here.
    copy->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    copy->setEnabled(false);
    edit->addSeparator();

    createViewMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    menus["&Help"] = help;
    connect(addCommand(help, CmdAbout, QStringLiteral("&About RavloViewer...")), &QAction::triggered, this,
            &CMainFrame::onAbout);
    setStandardPrompts();
}

void CMainFrame::createFileMenu()
{
    fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    menus["&File"] = fileMenu;
    QAction* newFile = addCommand(fileMenu, CmdFileNew, QStringLiteral("&New"));
    newFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newFile, &QAction::triggered, this, &CMainFrame::newDocument);
    QAction* open = addCommand(fileMenu, CmdFileOpen, QStringLiteral("&Open..."));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &CMainFrame::onFileOpen);
    connect(addCommand(fileMenu, CmdExportVrml, QStringLiteral("Export VRML")), &QAction::triggered, this,
            &CMainFrame::onExportVrml);
    new ExportMenu(*this, fileMenu);
    fileMenu->addSeparator();
    QAction* print = addCommand(fileMenu, CmdPrint, QStringLiteral("&Print..."));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &CMainFrame::onPrint);
    connect(addCommand(fileMenu, CmdPrintPreview, QStringLiteral("Print Pre&view")), &QAction::triggered,
            this, &CMainFrame::onPrintPreview);
    connect(addCommand(fileMenu, CmdPrintSetup, QStringLiteral("P&rint Setup...")), &QAction::triggered, this,
            &CMainFrame::onPrintSetup);
    fileMenu->addSeparator();
    // Placeholder shown grey while the list is empty; the entries go here.
    QAction* recent = addCommand(fileMenu, CmdRecentFile, QStringLiteral("Recent File"));
    // The placeholder stays greyed out; rebuildRecentFiles() hides it as soon as the list has
    // entries.
    recent->setEnabled(false);
    // Recent entries are inserted before this separator, so they sit between the placeholder and
    // Exit.
    recentSeparator = fileMenu->addSeparator();
    connect(addCommand(fileMenu, CmdExit, QStringLiteral("E&xit")), &QAction::triggered, this,
            &QWidget::close);
    // Runs after the placeholder and recentSeparator exist, since the rebuild uses both.
    rebuildRecentFiles();
    // Ctrl+S (Save) has no command: the layout file is never written.
}

void CMainFrame::createViewMenu()
{
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    menus["&View"] = view;
    QAction* statusBarItem = addCommand(view, CmdStatusBar, QStringLiteral("&Status Bar"));
    statusBarItem->setCheckable(true);
    connect(statusBarItem, &QAction::triggered, this, [this](bool on) {
        statusBar()->setVisible(on);
        updateCommandStates();
    });

    // Each checkable item applies its new state, then updateCommandStates() sets every check mark
    // from the view and document again.
    auto toggle = [this, view](int command, const QString& text, std::function<void(bool)> apply) {
        QAction* item = addCommand(view, command, text);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, apply](bool on) {
            apply(on);
            updateCommandStates();
        });
    };
    toggle(CmdElevations, "Elevations", [this](bool on) { viewWidget->setDrawGrades(on); });
    toggle(CmdDrawTunnel, "Draw Tunnel", [this](bool on) { viewWidget->setDrawTunnels(on); });
    // This flag is stored in the document rather than the view; the repaint comes from
    // updateCommandStates(), which calls viewWidget->update().
    toggle(CmdDrawStructures, "Draw Structures", [this](bool on) { doc->drawStructures = on; });
    toggle(CmdColourByLayer, "Track Color by Layer", [this](bool on) { viewWidget->setColourByLayer(on); });
    commands[CmdDrawTunnel]->setStatusTip(QStringLiteral("Draw tunnel profile"));
    commands[CmdDrawTunnel]->setToolTip(QStringLiteral("Tunnel profile"));
    commands[CmdDrawStructures]->setStatusTip(QStringLiteral("Draw non-track structures"));
    commands[CmdDrawStructures]->setToolTip(QStringLiteral("structures"));
    view->addSeparator();

    connect(addCommand(view, CmdManageLayers, QStringLiteral("Manage Layers")), &QAction::triggered, this,
            &CMainFrame::onManageLayers);
    QMenu* units = view->addMenu(QStringLiteral("Units"));
    menus["Units"] = units;
    QAction* cm = addCommand(units, CmdCentimetres, QStringLiteral("cm"));
    QAction* inch = addCommand(units, CmdInches, QStringLiteral("inch"));
    cm->setCheckable(true);
    inch->setCheckable(true);
    connect(cm, &QAction::triggered, this, [this] { onUnits(true); });
    connect(inch, &QAction::triggered, this, [this] { onUnits(false); });
    view->addSeparator();
    connect(addCommand(view, CmdBasePlane, QStringLiteral("Base Plane")), &QAction::triggered, this,
            &CMainFrame::onBasePlane);
    view->addSeparator();
    QAction* ride = addCommand(view, CmdRide, QStringLiteral("Ride"));
    ride->setCheckable(true);
    ride->setStatusTip(QStringLiteral("Ride along the track: double-click a track to start"));
    connect(ride, &QAction::triggered, this, [this] {
        viewWidget->setNavigationMode(RideMode);
        updateCommandStates();
    });

    // The "Plan Check" panel, opened from here and from the toolbar.
    planCheck = new PlanCheckPanel(*doc, *viewWidget, this);
    addDockWidget(Qt::RightDockWidgetArea, planCheck);
    planCheck->hide();
    // The dock's toggle action tracks the panel's visibility by itself; stored as CmdPlanCheck so
    // the toolbar can show the same action.
    QAction* planCheckItem = planCheck->toggleViewAction();
    planCheckItem->setText(QStringLiteral("Plan Check"));
    planCheckItem->setStatusTip(
        QStringLiteral("Find clearances, grades, gaps and kinks before the layout is built"));
    view->addAction(planCheckItem);
    commands[CmdPlanCheck] = planCheckItem;
    // Worked by the grade colouring made with the status bar.
    addCommand(view, CmdColourByGrade, QStringLiteral("Color by Grade"))
        ->setStatusTip(QStringLiteral("Color the track by its grade against the Plan Check's grade limit"));
    // The "Height Profile" panel, below the view.
    heightProfile = new HeightProfilePanel(*doc, *viewWidget, *planCheck, this);
    addDockWidget(Qt::BottomDockWidgetArea, heightProfile);
    heightProfile->hide();
    QAction* profileItem = heightProfile->toggleViewAction();
    profileItem->setText(QStringLiteral("Height Profile"));
    profileItem->setStatusTip(
        QStringLiteral("Plot the height along the ride's route or between two items, with its grades"));
    view->addAction(profileItem);
    commands[CmdHeightProfile] = profileItem;
    // Opened by the user the first time in a run, it takes two fifths of the
    // window's height (a panel brought back with the window's state keeps
    // its own).
    connect(profileItem, &QAction::triggered, this, [this](bool shown) {
        if (shown && !heightProfileSized) {
            heightProfileSized = true;
            // For a window 720 pixels tall the panel gets 720 * 2 / 5 = 288.
            resizeDocks({heightProfile}, {height() * 2 / 5}, Qt::Vertical);
        }
    });

    // The check marks are brought up to date just before either menu opens.
    for (QMenu* menu : {view, units})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
}

void CMainFrame::createToolbar()
{
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("Toolbar"));
    bar->setIconSize(QSize(16, 15));
    bar->setMovable(false);
    struct Button {
        int command;
        QIcon (*picture)();
        const char* name;
    };
    const Button modes[] = {{CmdZoom, zoomPicture, "Zoom"},
                            {CmdPan, panPicture, "Pan"},
                            {CmdTurn, turnPicture, "Turn"},
                            {CmdRoll, rollPicture, "Roll"}};
    // Modes are numbered from 1 in button order: Zoom 1, Pan 2, Turn 3, Roll 4, the numbers
    // updateCommandStates() compares against. Each lambda keeps its own copy of mode.
    int mode = 1;
    for (const Button& b : modes) {
        QAction* button = bar->addAction(b.picture(), QString());
        button->setToolTip(QString::fromLatin1(b.name));
        button->setCheckable(true);
        commands[b.command] = button;
        connect(button, &QAction::triggered, this, [this, mode] {
            viewWidget->setNavigationMode(mode);
            updateCommandStates();
        });
        ++mode;
    }
    bar->addSeparator();
    QAction* fit = bar->addAction(fitPicture(), QString());
    fit->setToolTip(QStringLiteral("Fit"));
    commands[CmdFit] = fit;
    connect(fit, &QAction::triggered, this, [this] { viewWidget->fit(); });
    // The Ride button, after Fit, shares the View menu's action.
    bar->addSeparator();
    // The same QAction is in the View menu and on the toolbar, so both show one checked state.
    bar->addAction(commands[CmdRide]);
    commands[CmdRide]->setIcon(ridePicture());
    bar->addAction(commands[CmdPlanCheck]);
    commands[CmdPlanCheck]->setIcon(PlanCheckPanel::picture());
}

void CMainFrame::createStatusBar()
{
    messagePane = new QLabel(QStringLiteral("Ready"), this);
    statusBar()->addWidget(messagePane, 1);
    unitsPane = fixedPane(QStringLiteral("[cm] "), this);
    modePane = fixedPane(QStringLiteral("Zoom  "), this);
    ridePane = new QLabel(this);
    ridePane->setVisible(false);
    statusBar()->addPermanentWidget(ridePane);
    gradeLegendPane = new QLabel(this);
    statusBar()->addPermanentWidget(gradeLegendPane);
    // Needs planCheck and the CmdColourByGrade action, both made in createViewMenu().
    gradeColouring =
        new GradeColouring(*doc, *viewWidget, *planCheck, *commands[CmdColourByGrade], *gradeLegendPane);
    statusBar()->addPermanentWidget(unitsPane);
    statusBar()->addPermanentWidget(modePane);

    // The lock indicators keep the width of their text when the lock is off.
    lockState = new LockKeys(this);
    // The loop indexes LockTexts and lockPanes by the key's value, so the keys from CapsLock to
    // ScrollLock must run 0 to 2.
    for (int key = LockKeys::CapsLock; key <= LockKeys::ScrollLock; ++key) {
        lockPanes[key] = fixedPane(QString::fromLatin1(LockTexts[key]), this);
        statusBar()->addPermanentWidget(lockPanes[key]);
    }
    connect(lockState, &LockKeys::changed, this, &CMainFrame::updateLockPanes);
    // What happened to the locks while another program had the keyboard shows
    // with the next key event; the panes are brought up to date on the way.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &CMainFrame::updateLockPanes);
    updateLockPanes();
}

void CMainFrame::updateLockPanes()
{
    for (int key = LockKeys::CapsLock; key <= LockKeys::ScrollLock; ++key) {
        const bool on = lockState->isOn(static_cast<LockKeys::Key>(key));
        // A lock that is off shows no text and a disabled pane; fixedPane's minimum width keeps
        // the space.
        lockPanes[key]->setText(on ? QString::fromLatin1(LockTexts[key]) : QString());
        lockPanes[key]->setEnabled(on);
    }
}

QAction* CMainFrame::action(int command) const
{
    // find() rather than operator[], so an unknown id gives null without adding an entry.
    const auto it = commands.find(command);
    return it == commands.end() ? nullptr : it->second;
}

QMenu* CMainFrame::menu(const QString& title) const
{
    const auto it = menus.find(title);
    return it == menus.end() ? nullptr : it->second;
}

QString CMainFrame::messagePaneText() const
{
    return messagePane->text();
}

QString CMainFrame::unitsPaneText() const
{
    return unitsPane->text();
}

QString CMainFrame::modePaneText() const
{
    return modePane->text();
}

QString CMainFrame::ridePaneText() const
{
    return ridePane->text();
}

QString CMainFrame::lockPaneText(LockKeys::Key key) const
{
    return lockPanes[key]->text();
}

void CMainFrame::updateCommandStates()
{
    // viewWidget is null once the destructor has run past the view, and calls then do nothing.
    if (!viewWidget)
        return;
    commands[CmdStatusBar]->setChecked(!statusBar()->isHidden());
    commands[CmdElevations]->setChecked(viewWidget->drawGrades());
    commands[CmdDrawTunnel]->setChecked(viewWidget->drawTunnels());
    commands[CmdDrawStructures]->setChecked(doc->drawStructures);
    commands[CmdColourByLayer]->setChecked(viewWidget->colourByLayer());
    commands[CmdCentimetres]->setChecked(viewWidget->useCentimetres());
    commands[CmdInches]->setChecked(!viewWidget->useCentimetres());
    const int mode = viewWidget->navigationMode();
    // The numbers match the toolbar's mode order; only one of the mode buttons or Ride can be
    // checked.
    commands[CmdZoom]->setChecked(mode == 1);
    commands[CmdPan]->setChecked(mode == 2);
    commands[CmdTurn]->setChecked(mode == 3);
    commands[CmdRoll]->setChecked(mode == 4);
    commands[CmdRide]->setChecked(mode == RideMode);
    ridePane->setText(viewWidget->rideStatusText());
    // The ride pane shows only while the view gives a ride text.
    ridePane->setVisible(!ridePane->text().isEmpty());
    unitsPane->setText(viewWidget->unitStatusText());
    modePane->setText(viewWidget->modeStatusText());
    updateLockPanes();
    viewWidget->update();
}

void CMainFrame::updateTitle()
{
    // With no layout the title is "Untitled - RavloViewer"; opening "yard.mrv" gives "yard.mrv -
    // RavloViewer", both passed through windowTitleText().
    const QString name = documentTitle.isEmpty() ? QStringLiteral("Untitled") : documentTitle;
    setWindowTitle(windowTitleText(name + QStringLiteral(" - ") + AppTitle));
}

void CMainFrame::rebuildRecentFiles()
{
    for (QAction* a : recentActions) {
        fileMenu->removeAction(a);
        // deleteLater rather than delete: this runs from openLayout(), which may have been started
        // by one of these entries while its triggered signal is still being handled.
        a->deleteLater();
    }
    recentActions.clear();
    QAction* placeholder = commands[CmdRecentFile];
    placeholder->setVisible(recentFiles.entries().isEmpty());
    for (int i = 0; i < recentFiles.entries().size(); ++i) {
        auto* entry = new QAction(recentFiles.menuText(i), fileMenu);
        const QString path = recentFiles.entries()[i];
        // The path is captured by value, so each entry opens the file it was made for.
        connect(entry, &QAction::triggered, this, [this, path] { openLayout(path); });
        fileMenu->insertAction(recentSeparator, entry);
        recentActions.push_back(entry);
    }
}

bool CMainFrame::openLayout(const QString& path)
{
    // The layout's buffers are built on the view's context, so it must exist first.
    waitForContext();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = viewWidget->openLayout(path.toStdString());
    // The cursor is restored before any message box shows.
    QApplication::restoreOverrideCursor();
    if (!opened) {
        showPlainMessage(
            this, QMessageBox::Warning, AppTitle,
            QStringLiteral("Cannot open the layout file \"%1\".").arg(QDir::toNativeSeparators(path)));
        // A file that cannot be opened leaves the recent list.
        if (recentFiles.entries().contains(path)) {
            recentFiles.remove(path);
            rebuildRecentFiles();
        }
        return false;
    }
    layoutPath = path;
    documentTitle = QFileInfo(path).fileName();
    // A ride from the previous layout is dropped.
    viewWidget->rideDriver().forgetLastRide();
    heightProfile->layoutOpened();
    recentFiles.add(path);
    rebuildRecentFiles();
    updateTitle();
    updateCommandStates();
    // The workflow learns of the layout last, once title, recent list and command states are set.
    workflow->layoutShown(path);
    return true;
}

bool CMainFrame::openAtStart(const QString& path, StandardView view)
{
    // Before the window shows: lay it out, so that the view knows its size
    // and the layout is fitted to it; its buffers follow once the view has
    // its context.
    if (!isVisible() && layout())
        layout()->activate();
    if (path.isEmpty())
        newDocument();
    else if (!openLayout(path))
        return false;
    workflow->started(view);
    return true;
}

void CMainFrame::newDocument()
{
    layoutPath.clear();
    documentTitle.clear();
    updateTitle();
    viewWidget->onInitialUpdate();
    updateCommandStates();
    workflow->layoutShown(QString());
}

void CMainFrame::waitForContext()
{
    // The view makes its context when it is first shown; the layout's
    // buffers are built on it.
    for (int i = 0; i < 200 && isVisible() && !viewWidget->context(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void CMainFrame::onFileOpen()
{
    // The dialog starts in the current layout's folder; with no layout the empty text leaves the
    // dialog's own choice.
    const QString dir = layoutPath.isEmpty() ? QString() : QFileInfo(layoutPath).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), dir, OpenFilter);
    if (!path.isEmpty())
        openLayout(path);
}

void CMainFrame::onExportVrml()
{
    QFileDialog dialog(this, QStringLiteral("Save VRML File As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("VRML Files (*.wrl)"), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("wrl"));
    // Asks before an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const VrmlExportResult result =
        exportVrml(*doc, dialog.selectedFiles().first().toStdString(), layoutPath.toStdString());
    QApplication::restoreOverrideCursor();
    if (!result.ok)
        showPlainMessage(this, QMessageBox::Warning, AppTitle, QString::fromStdString(result.error));
}

void CMainFrame::printTo(QPrinter& target, bool preview)
{
    printView(*viewWidget, target, preview);
}

void CMainFrame::onPrint()
{
    QPrintDialog dialog(printerSetup.get(), this);
    // The print dialog offers page 1 only.
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printTo(*printerSetup, false);
    QApplication::restoreOverrideCursor();
}

void CMainFrame::onPrintPreview()
{
    QPrintPreviewDialog preview(printerSetup.get(), this);
    // The preview asks for pages whenever it redraws, each time through printTo() with preview
    // set.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { printTo(*target, true); });
    preview.exec();
}

void CMainFrame::onPrintSetup()
{
    QPageSetupDialog dialog(printerSetup.get(), this);
    dialog.exec();
}

void CMainFrame::onManageLayers()
{
    CLayers::open(*doc, viewWidget);
}

void CMainFrame::onBasePlane()
{
    FloorLevel::open(*doc, viewWidget, viewWidget->useCentimetres());
}

void CMainFrame::onUnits(bool centimetres)
{
    viewWidget->setUseCentimetres(centimetres);
    // The cast is null when no base plane dialog is open; an open one switches its units along
    // with the view.
    if (auto* basePlane = dynamic_cast<FloorLevel*>(doc->basePlaneDialog))
        basePlane->refreshUnits(centimetres);
    updateCommandStates();
}

void CMainFrame::onAbout()
{
    CAboutDlg about(this);
    about.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The document is closed before the window's own close handling runs.
    doc->onCloseDocument();
    QMainWindow::closeEvent(event);
}
