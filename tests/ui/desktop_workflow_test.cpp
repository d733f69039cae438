// The desktop workflow inside the program: live reload of the open layout,
// Reload, the standard views, dropping layout files and the window state.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <cstdio>

#include "doc/document.h"
#include "frame_fixture.h"
#include "modal_helper.h"
#include "track/track_obj.h"
#include "ui/desktop_workflow.h"
#include "ui/file_settling.h"
#include "ui/layout_drop.h"
#include "ui/layout_reloader.h"
#include "ui/view_commands.h"
#include "ui/window_state.h"
#include "view/scene_extent.h"

namespace {

// Counts tracks by walking the document's list from trackItems through nextTrack.
int trackCount(CMainFrame& frame)
{
    int n = 0;
    for (CTrackObj* t = frame.document().trackItems; t; t = t->nextTrack())
        ++n;
    return n;
}

// The two-layer layout with a third straight on layer 0.
std::string threeTracks()
{
    // The result holds three straights, so trackCount tells the reloaded layout apart from
    // twoLayerLayout.
    return std::string(twoLayerLayout()) + "STRAIGHT 3 0 0 0 0 HO 1\nE 0 40 90\nE 40 40 90\nEND\n";
}

// Saves as an editor does: a new file renamed over the old one.
void saveByRename(const QString& path, const std::string& text)
{
    // The temporary stream is closed at the end of its own statement, before the rename. The new
    // file is therefore complete when it takes the old name, and the old file is replaced, not
    // rewritten.
    const std::string temporary = path.toStdString() + ".part";
    std::ofstream(temporary, std::ios::binary) << text;
    ASSERT_EQ(std::rename(temporary.c_str(), path.toStdString().c_str()), 0);
}

void saveInPlace(const QString& path, const std::string& text)
{
    // Truncating and then writing leaves a moment when a reader can see an empty or partial file.
    std::ofstream(path.toStdString(), std::ios::binary | std::ios::trunc) << text;
}

struct WorkflowTest : FrameTest {
    // The reloader belongs to the frame's desktop workflow, so spies attach to that one instance.
    LayoutReloader& reloader() { return frame->desktop().reloader(); }
};

} // namespace

TEST(FileSettlingTest, TakesAFileOnlyWhenTwoChecksAgreeAndItHoldsSomething)
{
    // loaded records the sample the model was read from, and each check compares a sample with the
    // previous check and with that recorded one.
    FileSample loaded{true, 1, 100, 5};
    FileSample grown{true, 1, 180, 6};
    FileSample empty{true, 1, 0, 7};
    FileSample gone;
    FileSettling s;
    // Worked sequence: the loaded sample gives Unchanged. The first grown sample gives Settling,
    // and the same one again gives Ready.
    s.loaded(loaded);
    EXPECT_EQ(s.check(loaded), FileSettling::Verdict::Unchanged);
    // A change is seen once, then confirmed by the next check.
    EXPECT_EQ(s.check(grown), FileSettling::Verdict::Settling);
    EXPECT_EQ(s.check(grown), FileSettling::Verdict::Ready);
    s.loaded(grown);
    // Truncated, then written: each check differs until the writing ends.
    EXPECT_EQ(s.check(empty), FileSettling::Verdict::Settling);
    EXPECT_EQ(s.check(empty), FileSettling::Verdict::Settling) << "an empty file is never taken";
    EXPECT_EQ(s.check(loaded), FileSettling::Verdict::Settling);
    EXPECT_EQ(s.check(loaded), FileSettling::Verdict::Ready);
    // Between removal and rename the file is missing: not taken.
    s.loaded(loaded);
    EXPECT_EQ(s.check(gone), FileSettling::Verdict::Settling);
    EXPECT_EQ(s.check(gone), FileSettling::Verdict::Settling);
    // Back as it was loaded: nothing to do.
    EXPECT_EQ(s.check(loaded), FileSettling::Verdict::Unchanged);
}

TEST_F(WorkflowTest, SavedLayoutReloadsKeepingCameraLayersTogglesAndUnits)
{
    const QString path = writeLayout("live.mrv", twoLayerLayout());
    ASSERT_TRUE(frame->openLayout(path));
    ASSERT_EQ(trackCount(*frame), 2);

    // The user turns the view, hides "Branch", switches units and toggles.
    CRavloViewerView& view = frame->view();
    // The mode, camera, layer, unit and toggle changes below must all survive the reload checked
    // after it.
    view.setNavigationMode(TurnMode);
    ViewCamera::moveCamera(view.renderer().camera.placement, 3, -4, -5);
    ViewCamera::orbitModel(view.renderer().camera.rotation, 30, 0, 0, 1);
    const FloatMatrix placement = view.renderer().camera.placement;
    const FloatMatrix rotation = view.renderer().camera.rotation;
    frame->document().tables.layerVisible[1] = false;
    frame->action(CmdInches)->trigger();
    frame->action(CmdDrawTunnel)->trigger();
    frame->action(CmdElevations)->trigger();
    frame->action(CmdDrawStructures)->trigger();
    frame->action(CmdColourByLayer)->trigger();

    // Counts reloaded signals, so the test can show one save gives exactly one reload.
    QSignalSpy reloads(&reloader(), &LayoutReloader::reloaded);
    saveByRename(path, threeTracks());
    // Waits up to 1000 ms while the event loop runs, so the reloader's checks can happen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return trackCount(*frame) == 3; }, 1000))
        << "not reloaded within a second";
    EXPECT_EQ(reloads.count(), 1);

    EXPECT_EQ(view.renderer().camera.placement.m, placement.m);
    EXPECT_EQ(view.renderer().camera.rotation.m, rotation.m);
    EXPECT_EQ(frame->modePaneText(), QString("Turn"));
    EXPECT_FALSE(frame->document().tables.layerVisible[1]) << "the hidden layer stays hidden";
    EXPECT_TRUE(frame->document().tables.layerVisible[0]);
    EXPECT_FALSE(view.useCentimetres());
    EXPECT_EQ(frame->unitsPaneText(), QString("[inch]"));
    EXPECT_FALSE(view.drawTunnels());
    EXPECT_FALSE(view.drawGrades());
    EXPECT_TRUE(frame->document().drawStructures);
    EXPECT_TRUE(view.colourByLayer());
    // Only the prefix is compared, because the message goes on with the reload time.
    EXPECT_TRUE(frame->statusBar()->currentMessage().startsWith("Layout reloaded at "))
        << frame->statusBar()->currentMessage().toStdString();

    // Saved again, in place this time, and the watch still holds.
    saveInPlace(path, twoLayerLayout());
    ASSERT_TRUE(QTest::qWaitFor([&] { return trackCount(*frame) == 2; }, 1000));
    EXPECT_EQ(reloads.count(), 2);
}

TEST_F(WorkflowTest, ReloadedLayoutThatGrewStaysWithinTheFarPlane)
{
    const QString path = writeLayout("grows.mrv", twoLayerLayout());
    ASSERT_TRUE(frame->openLayout(path));
    // Painting once sets the far plane for the original layout, before the far-off straight is
    // added.
    frame->view().grabFramebuffer();
    // A straight 3000 inches away joins: farther than the old far plane.
    saveByRename(path,
                 std::string(twoLayerLayout()) + "STRAIGHT 5 0 0 0 0 HO 1\nE 3000 0 90\nE 3040 0 90\nEND\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return trackCount(*frame) == 3; }, 1000));
    frame->view().grabFramebuffer();
    // Applying the inverse model-view matrix to the origin gives the eye's position in model
    // coordinates.
    const Vector4 eye = transformPoint(
        invertMatrix(matrixFromGL(frame->view().renderer().camera.modelView().m.data())), {0, 0, 0, 1});
    const double farthest = std::hypot(3040 - eye[0], 20 - eye[1], eye[2]);
    // The far plane must move beyond the new straight's far end at x = 3040, or that track would
    // be clipped.
    EXPECT_GT(frame->view().renderer().farPlane, farthest);
}

TEST_F(WorkflowTest, LayerVisibilityTheUserLeftAloneFollowsTheFile)
{
    const QString path = writeLayout("layers.mrv", twoLayerLayout());
    ASSERT_TRUE(frame->openLayout(path));
    std::string text = twoLayerLayout();
    // The planner hides "Main" (the second field of its LAYERS line).
    text.replace(text.find("LAYERS 0 1"), 10, "LAYERS 0 0");
    saveByRename(path, text);
    // No user change was made to any layer here, so the file's visibility is taken, unlike the
    // layer the user hid in the first test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->document().tables.layerVisible[0]; }, 1000));
    EXPECT_TRUE(frame->document().tables.layerVisible[1]);
}

TEST_F(WorkflowTest, FileCaughtMidWriteKeepsTheModelUntilItIsComplete)
{
    const QString path = writeLayout("midwrite.mrv", twoLayerLayout());
    ASSERT_TRUE(frame->openLayout(path));
    QSignalSpy reloads(&reloader(), &LayoutReloader::reloaded);

    // Truncated and left empty: the model stays.
    saveInPlace(path, "");
    // Six check intervals give the reloader several chances to take the empty file, and it must
    // take none.
    QTest::qWait(6 * LayoutReloader::CheckInterval);
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(trackCount(*frame), 2);

    // Written in pieces faster than the checks: only the whole file loads.
    const std::string whole = threeTracks();
    {
        std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
        // Each 40-character piece is flushed a third of a check interval after the last one.
        // Checks keep seeing a changed file until the writing ends.
        for (std::size_t at = 0; at < whole.size(); at += 40) {
            out << whole.substr(at, 40) << std::flush;
            QTest::qWait(LayoutReloader::CheckInterval / 3);
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloads.count() > 0; }, 2000));
    // Waits further so that a second, late reload would be counted.
    QTest::qWait(3 * LayoutReloader::CheckInterval);
    EXPECT_EQ(reloads.count(), 1) << "a partly written file was loaded";
    EXPECT_EQ(trackCount(*frame), 3);
}

TEST_F(WorkflowTest, ReloadWaitsWhileAModalDialogIsOpen)
{
    const QString path = writeLayout("modal.mrv", twoLayerLayout());
    ASSERT_TRUE(frame->openLayout(path));
    int tracksWhileOpen = -1;
    // The callback runs while the About box is modal, so the save and the six check intervals all
    // happen with the dialog open.
    ModalWatcher watcher([&](QWidget* modal) {
        saveByRename(path, threeTracks());
        QTest::qWait(6 * LayoutReloader::CheckInterval);
        tracksWhileOpen = trackCount(*frame);
        modal->close();
    });
    // trigger returns only after the modal About box closes, so watcher.fired can be checked right
    // away.
    frame->action(CmdAbout)->trigger();
    ASSERT_TRUE(watcher.fired());
    EXPECT_EQ(tracksWhileOpen, 2);
    // Once the dialog is closed, the waiting change is loaded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return trackCount(*frame) == 3; }, 1000));
}

TEST_F(WorkflowTest, SameLoadMessagesAreNotShownAgainOnReload)
{
    // Opening this layout shows one message dialog, as the check for dialogs == 1 below confirms.
    const char* farEnd = "STRAIGHT 7 0 0 0 0 N 1\n\tE 6000 0 270\n\tE 10 0 90\n\tEND\n";
    int dialogs = 0;
    auto closeMessages = [&dialogs](QWidget* modal) {
        ++dialogs;
        modal->close();
    };
    QString path;
    {
        // Each watcher is scoped so that only one watches at a time, and the count of dialogs
        // stays per phase.
        ModalWatcher first(closeMessages);
        path = writeLayout("messages.mrv", farEnd);
        ASSERT_TRUE(frame->openLayout(path));
    }
    ASSERT_EQ(dialogs, 1);
    QSignalSpy reloads(&reloader(), &LayoutReloader::reloaded);
    {
        ModalWatcher again(closeMessages);
        // The extra newline changes the file, so it reloads, but its messages are the same as
        // before and no dialog is expected.
        saveByRename(path, std::string(farEnd) + "\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return reloads.count() == 1; }, 1000));
        EXPECT_EQ(dialogs, 1) << "the same message showed again";
    }
    {
        ModalWatcher changed(closeMessages);
        // A different track gives different messages, which are shown again.
        saveByRename(path, "STRAIGHT 8 0 0 0 0 N 1\n\tE 0 6000 270\n\tE 10 0 90\n\tEND\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs == 2; }, 2000)) << "new messages are shown";
    }
}

TEST_F(WorkflowTest, F5ReloadsByHand)
{
    const QString path = writeLayout("manual.mrv", twoLayerLayout());
    ASSERT_TRUE(frame->openLayout(path));
    QAction* reload = frame->desktop().commands().reloadAction();
    EXPECT_EQ(reload->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(frame->menu("&View")->actions().contains(reload));
    QSignalSpy reloads(&reloader(), &LayoutReloader::reloaded);
    // The frame must be active for the F5 key click to reach the shortcut.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_F5);
    // The reload by hand happens at once, so the signal is counted right after the key click.
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_TRUE(frame->statusBar()->currentMessage().startsWith("Layout reloaded at "));

    // A layout that has gone away: the model stays and the status bar says so.
    QFile::remove(path);
    // A failed reload emits no reloaded signal, keeps the model, and names only the file name in
    // the status bar.
    reload->trigger();
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(trackCount(*frame), 2);
    EXPECT_EQ(frame->statusBar()->currentMessage(), QString("Cannot reload the layout file \"manual.mrv\"."));
}

TEST_F(WorkflowTest, StandardViewsFromMenuAndToolbarFrameTheLayout)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("views.mrv", twoLayerLayout())));
    auto* toolbar = frame->findChild<QToolBar*>("Toolbar");
    ASSERT_NE(toolbar, nullptr);
    for (StandardView v :
         {StandardView::Oblique, StandardView::Front, StandardView::Side, StandardView::Top}) {
        QAction* item = frame->desktop().commands().viewAction(v);
        EXPECT_TRUE(frame->menu("&View")->actions().contains(item));
        EXPECT_TRUE(toolbar->actions().contains(item));
        // Pan mode is set before each view, so the check for "Zoom" shows that choosing a view
        // switches the mode.
        frame->view().setNavigationMode(PanMode);
        item->trigger();
        // The expected camera is built by the same showStandardView from the drawn bounds and the
        // aspect, and its placement must match exactly.
        ViewCamera expected;
        showStandardView(expected, v, drawnBounds(frame->document(), frame->document().drawStructures),
                         frame->view().renderer().aspect);
        EXPECT_EQ(frame->view().renderer().camera.placement.m, expected.placement.m) << standardViewName(v);
        EXPECT_EQ(frame->modePaneText(), QString("Zoom"));
        // The two straights' track is drawn in the window.
        const QImage picture = frame->view().grabFramebuffer();
        // countTrack counts embankment and rail pixels, so a view that missed the layout would
        // fall below 200.
        EXPECT_GT(countTrack(picture), 200) << standardViewName(v);
    }
}

TEST_F(WorkflowTest, DroppedLayoutOpensAndJoinsRecentFiles)
{
    const QString path = writeLayout("dropped.mrv", twoLayerLayout());
    const QString other = writeLayout("notes.txt", "not a layout");
    QMimeData layout, text;
    // The non-layout file comes first, so layoutIn must pass over it and return the layout's
    // absolute path. With no layout in the drop it returns an empty string.
    layout.setUrls({QUrl::fromLocalFile(other), QUrl::fromLocalFile(path)});
    text.setUrls({QUrl::fromLocalFile(other)});
    EXPECT_EQ(LayoutDrop::layoutIn(&layout), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(LayoutDrop::layoutIn(&text), QString());

    QWidget* target = frame.get();
    // A drag with no layout file is refused at enter.
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &refused);
    EXPECT_FALSE(refused.isAccepted());
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &layout, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &layout, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The open may finish after the drop event returns, so the test polls for the document path.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->documentPath() == QFileInfo(path).absoluteFilePath(); }));
    EXPECT_EQ(frame->windowTitle(), QString("dropped.mrv - RavloViewer"));
    EXPECT_EQ(trackCount(*frame), 2);
    // The same organisation and application names the fixture clears. File1 holds the most recent
    // file.
    QSettings store("Local AppWizard-Generated Applications", "RavloViewer");
    EXPECT_EQ(store.value("Recent File List/File1").toString(), QFileInfo(path).absoluteFilePath());
}

TEST_F(WorkflowTest, WindowSizePositionToolbarAndModeComeBack)
{
    frame->move(40, 30);
    frame->resize(700, 500);
    frame->view().setNavigationMode(RollMode);
    // The toolbar moved to the left side.
    auto* bar = frame->findChild<QToolBar*>("Toolbar");
    ASSERT_NE(bar, nullptr);
    // Moves the toolbar to the left area. The short wait lets the layout settle before the
    // geometry is read.
    frame->addToolBar(Qt::LeftToolBarArea, bar);
    QTest::qWait(50);
    const QRect kept = frame->geometry();
    // Closing and then destroying the frame is where its state is stored, and the new frame reads
    // it back.
    frame->close();
    frame.reset();

    // No resize here, so the size checked below can only come from the stored state.
    frame = std::make_unique<CMainFrame>();
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    EXPECT_EQ(frame->size(), kept.size());
    EXPECT_EQ(frame->geometry().topLeft(), kept.topLeft());
    EXPECT_EQ(frame->toolBarArea(frame->findChild<QToolBar*>("Toolbar")), Qt::LeftToolBarArea);
    // Opening the start file keeps the stored Roll mode.
    ASSERT_TRUE(frame->openAtStart(writeLayout("start.mrv", twoLayerLayout())));
    EXPECT_EQ(frame->modePaneText(), QString("Roll"));
    EXPECT_TRUE(frame->action(CmdRoll)->isChecked());
    // Opening another layout fits it and leaves Zoom mode, as always.
    ASSERT_TRUE(frame->openLayout(writeLayout("next.mrv", twoLayerLayout())));
    EXPECT_EQ(frame->modePaneText(), QString("Zoom"));
    QSettings store("Local AppWizard-Generated Applications", "RavloViewer");
    EXPECT_TRUE(store.contains("Window/Geometry"));
    EXPECT_TRUE(store.contains("Recent File List/File1")) << "beside the recent-file list";
}
