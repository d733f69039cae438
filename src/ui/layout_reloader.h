#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "doc/document.h"
#include "ui/file_settling.h"

class CMainFrame;

// Reloads the open layout when its file changes on disk (the planner saved
// it), and on request. The camera, the draw settings, the units, the base
// plane and the layers the user showed or hid stay as they were; layers whose
// visibility the user left alone take the file's. A file still being
// written is checked again until it has settled (see FileSettling); the
// model loaded last stays meanwhile.
class LayoutReloader : public QObject, private LoadMessageSink {
    Q_OBJECT
public:
    // Time between two checks of a changed file, in milliseconds.
    static constexpr int CheckInterval = 150;
    // A file that does not settle within this many checks is left alone
    // until it changes again.
    static constexpr int MaxChecks = 40;

    explicit LayoutReloader(CMainFrame& frame);

    // Watches the layout the frame has just shown (an empty path: none).
    void watch(const QString& path);
    // Reloads the layout now; false when none is open or the file cannot be
    // opened (the model then stays).
    bool reload();
    // How long the last reload took to read and build the model.
    qint64 lastReloadMilliseconds() const { return reloadTime; }

signals:
    void reloaded();

private:
    void fileSignal();
    void check();
    void ensureWatched();
    void keepLayerChoices(const std::map<int, bool>& shownBefore);
    void showLoadMessages(const std::vector<std::wstring>& messages) override;

    CMainFrame& frame;
    QFileSystemWatcher watcher;
    QTimer checkTimer;
    FileSettling settling;
    QString path;
    int checks = 0;
    // The layers' visibility as the file gave it at the last load.
    std::map<int, bool> fileVisibility;
    std::vector<std::wstring> lastMessages;
    LoadMessageSink* messageDialog = nullptr;
    qint64 reloadTime = 0;
};
