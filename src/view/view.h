#pragma once

#include <QOpenGLWidget>
#include <QString>
#include <string>

#include "view/scene_renderer.h"

class CRavloViewerDoc;
class DescribeHost;
class RideDriver;

// The one view of the document: a window with its own OpenGL 3.3 core
// context in which the layout is drawn in perspective and navigated with the
// mouse. The layout's buffers belong to this context, so a layout is opened
// through openLayout (or with the context made current). Create the view
// inside its frame before showing it: moving it to another top-level window
// would give it a new context without the buffers.
class CRavloViewerView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit CRavloViewerView(CRavloViewerDoc* doc, QWidget* parent = nullptr);
    ~CRavloViewerView() override;

    // The surface format the view asks for: OpenGL 3.3 core profile, 24-bit
    // colour, no alpha, depth, stencil, double buffer.
    static QSurfaceFormat viewFormat();
    // Empty when a context of that format can be made here; otherwise what
    // to tell the user (the version the machine gives, when that is the
    // cause). A window holding the view needs such a context to be painted.
    static QString openGLProblem();

    // Opens a layout with the view's context current, then runs the initial
    // update. False when the file cannot be opened (nothing changes then).
    bool openLayout(const std::string& path);
    // Fit, then the base plane 0.2 inch below the layout's lowest point.
    void onInitialUpdate();

    int navigationMode() const { return scene.camera.navigationMode; }
    void setNavigationMode(int mode);
    void fit();
    bool useCentimetres() const { return scene.useCentimetres; }
    void setUseCentimetres(bool on);
    bool drawTunnels() const { return scene.drawTunnels != 0; }
    void setDrawTunnels(bool on);
    bool drawGrades() const { return scene.drawGrades != 0; }
    void setDrawGrades(bool on);
    bool colourByLayer() const { return scene.colourByLayer != 0; }
    void setColourByLayer(bool on);

    // Flies the camera to a place, as a double-click flies to an item, and
    // marks it in the view until the mark is cleared.
    void goToPlace(const Point3& place);
    void clearMarkedPlace();
    // Paints the track over in the given colours; none shows its own again.
    void setTrackColours(std::vector<ColouredChord> chords);

    // Texts of the navigation-mode and unit panes of the status bar.
    QString modeStatusText() const;
    QString unitStatusText() const;
    // The ride's speed pane: empty when no ride runs.
    QString rideStatusText() const;
    RideDriver& rideDriver() { return *ride; }

    // Where a right double-click shows the picked item's properties.
    void setDescribeHost(DescribeHost* host) { describeHost = host; }
    // The item under window position (x, y), with the context made current.
    CXBase* pickItem(int x, int y);

    // True once the context is made and usable.
    bool hasUsableContext() const { return contextUsable; }

    SceneRenderer& renderer() { return scene; }
    CRavloViewerDoc* document() const { return doc; }

signals:
    void statusTextsChanged();
    // "Unable to Create OpenGL context"; shown in a message box when nothing
    // is connected.
    void openGLFailed(const QString& message);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reportContextFailure();
    QString failureText() const;
    // Builds the loaded layout's structures and gives its track the layer colours.
    void prepareItems();
    void flyToItemAt(int x, int y);
    void describeItemAt(int x, int y);
    void rideFrom(int x, int y);
    int devicePixels(double logical) const;

    CRavloViewerDoc* doc;
    SceneRenderer scene;
    DescribeHost* describeHost = nullptr;
    RideDriver* ride;
    bool contextUsable = false;
    bool failureReported = false;
};
