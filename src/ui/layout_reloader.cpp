#include "ui/layout_reloader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStatusBar>
#include <QTime>

#include "ui/base_plane_dialog.h"
#include "ui/layers_dialog.h"
#include "ui/main_frame.h"
#include "view/view.h"

LayoutReloader::LayoutReloader(CMainFrame& frame) : QObject(&frame), frame(frame)
{
    checkTimer.setSingleShot(true);
    checkTimer.setInterval(CheckInterval);
    connect(&checkTimer, &QTimer::timeout, this, &LayoutReloader::check);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &LayoutReloader::fileSignal);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, &LayoutReloader::fileSignal);
}

void LayoutReloader::watch(const QString& layoutPath)
{
    if (!watcher.files().isEmpty())
        watcher.removePaths(watcher.files());
    if (!watcher.directories().isEmpty())
        watcher.removePaths(watcher.directories());
    checkTimer.stop();
    path = layoutPath.isEmpty() ? QString() : QFileInfo(layoutPath).absoluteFilePath();
    settling.loaded(FileSample::of(path));
    fileVisibility = frame.document().tables.layerVisible;
    lastMessages = frame.document().tables.loadMessages;
    ensureWatched();
}

void LayoutReloader::ensureWatched()
{
    if (path.isEmpty())
        return;
    // Editors save by writing a new file and renaming it over the old one:
    // the watch on the old file ends there. The folder's watch sees the new
    // file arrive, and the file is watched again once it is there.
    const QString folder = QFileInfo(path).absolutePath();
    if (!watcher.directories().contains(folder))
        watcher.addPath(folder);
    if (!watcher.files().contains(path) && QFileInfo::exists(path))
        watcher.addPath(path);
}

void LayoutReloader::fileSignal()
{
    ensureWatched();
    if (!checkTimer.isActive()) {
        checks = 0;
        settling.restart();
        checkTimer.start();
    }
}

void LayoutReloader::check()
{
    ensureWatched();
    // A modal dialog (properties, load messages) may hold items of the
    // model: the reload waits until it is closed.
    const bool busy = QApplication::activeModalWidget() != nullptr || frame.view().renderer().camera.dragging;
    const FileSettling::Verdict verdict =
        busy ? FileSettling::Verdict::Settling : settling.check(FileSample::of(path));
    if (verdict == FileSettling::Verdict::Ready)
        reload();
    else if (verdict == FileSettling::Verdict::Settling && (busy || ++checks < MaxChecks))
        checkTimer.start();
}

bool LayoutReloader::reload()
{
    if (path.isEmpty())
        return false;
    CRavloViewerDoc& doc = frame.document();
    CRavloViewerView& view = frame.view();
    const FileSample sample = FileSample::of(path);
    const std::map<int, bool> shownBefore = doc.tables.layerVisible;
    const bool layersOpen = doc.layersDialog != nullptr;
    const bool basePlaneOpen = doc.basePlaneDialog != nullptr;

    QElapsedTimer clock;
    clock.start();
    messageDialog = doc.messageSink;
    doc.messageSink = this;
    view.makeCurrent();
    const bool opened = doc.onOpenDocument(path.toStdString());
    view.doneCurrent();
    doc.messageSink = messageDialog;
    if (!opened) {
        frame.statusBar()->showMessage(
            QStringLiteral("Cannot reload the layout file \"%1\".").arg(QFileInfo(path).fileName()));
        return false;
    }
    keepLayerChoices(shownBefore);
    view.renderer().sceneChanged();
    reloadTime = clock.elapsed();
    settling.loaded(sample);
    lastMessages = doc.tables.loadMessages;

    // Opening closed the modeless dialogs; they come back on the new model.
    if (layersOpen)
        CLayers::open(doc, &view);
    if (basePlaneOpen)
        FloorLevel::open(doc, &view, view.useCentimetres());
    frame.statusBar()->showMessage(QStringLiteral("Layout reloaded at %1")
                                       .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    frame.updateCommandStates();
    emit reloaded();
    // Written again while it was being read: check once more.
    if (FileSample::of(path) != sample)
        fileSignal();
    return true;
}

void LayoutReloader::keepLayerChoices(const std::map<int, bool>& shownBefore)
{
    std::map<int, bool>& shown = frame.document().tables.layerVisible;
    const std::map<int, bool> fromFile = shown;
    for (const auto& [layer, visible] : shownBefore) {
        const auto given = fileVisibility.find(layer);
        const bool userChoice = given == fileVisibility.end() || given->second != visible;
        if (userChoice && shown.count(layer))
            shown[layer] = visible;
    }
    fileVisibility = fromFile;
}

void LayoutReloader::showLoadMessages(const std::vector<std::wstring>& messages)
{
    // The same messages as last time are not shown again at every save.
    if (messages != lastMessages && messageDialog)
        messageDialog->showLoadMessages(messages);
}
