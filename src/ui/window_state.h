#pragma once

#include <QObject>

class CMainFrame;

// The window's size, position, toolbar and last navigation mode, kept in the
// settings store beside the recent-file list ("Local AppWizard-Generated
// Applications" / "RavloViewer", section "Window"). The frame's geometry and
// toolbar are restored at once; the navigation mode once the first layout
// (or the empty document) is shown, since showing a layout leaves Zoom mode.
class WindowState : public QObject {
    Q_OBJECT
public:
    explicit WindowState(CMainFrame& frame);

    void restoreGeometry();
    void restoreNavigationMode();
    void save() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMainFrame& frame;
};
