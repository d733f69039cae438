/*
 * Implements the Qt OpenGL widget that draws the document through a SceneRenderer and passes
 * mouse, wheel and key input to its camera and to a RideDriver. Context failure is checked in
 * initializeGL and again after the first show, and reported once: by signal when something
 * listens, otherwise by message box. GL work done outside painting (opening layouts, picking,
 * describing items) is bracketed by makeCurrent and doneCurrent. Setters change the renderer's
 * state, then ask for a repaint, emitting statusTextsChanged when a status pane depends on the
 * change.
 */
#include "view/view.h"

#include "view/context_probe.h"
#include "view/gl_version.h"

#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTimer>
#include <QKeyEvent>
#include <QWheelEvent>

#include "base/free_memory.h"
#include "base/xbase.h"
#include "doc/document.h"
#include "drawing/xobj.h"
#include "track/track_obj.h"
#include "view/ride_driver.h"

namespace {
const char* const contextFailure = "Unable to Create OpenGL context";

// Any Shift or Control drag is Other, and so is a drag with both buttons or none; LeftOnly and
// RightOnly need exactly that one button held.
DragState dragState(const QMouseEvent* event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        return DragState::Other;
    if (event->buttons() == Qt::LeftButton)
        return DragState::LeftOnly;
    if (event->buttons() == Qt::RightButton)
        return DragState::RightOnly;
    return DragState::Other;
}
} // namespace

CRavloViewerView::CRavloViewerView(CRavloViewerDoc* doc, QWidget* parent) : QOpenGLWidget(parent), doc(doc)
{
    setFormat(viewFormat());
    scene.doc = doc;
    ride = new RideDriver(scene, this);
    connect(ride, &RideDriver::moved, this, [this] { update(); });
    connect(ride, &RideDriver::statusChanged, this, &CRavloViewerView::statusTextsChanged);
}

CRavloViewerView::~CRavloViewerView() = default;

QSurfaceFormat CRavloViewerView::viewFormat()
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CoreProfile);
    f.setVersion(3, 3);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(0);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(8);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return f;
}

QString CRavloViewerView::openGLProblem()
{
    const QString failure = QString::fromLatin1(contextFailure);
    QOpenGLContext probe;
    probe.setFormat(viewFormat());
    std::string version;
    // When the 3.3 core format cannot be made, a default context's version explains why; 0.0 means
    // no context could be made at all.
    if (!probe.create()) {
        const GlVersion found = versionOfDefaultContext();
        if (found.major == 0 && found.minor == 0)
            return failure;
        version = glVersionProblem(found);
    } else {
        // Reading the version needs a current context, so a throwaway offscreen surface is made
        // for it.
        QOffscreenSurface surface;
        surface.setFormat(probe.format());
        surface.create();
        if (!surface.isValid() || !probe.makeCurrent(&surface))
            return failure;
        version = glVersionProblem(currentGlVersion());
        probe.doneCurrent();
    }
    // An empty glVersionProblem means the version suffices. Otherwise the result is the failure
    // line, then the version's explanation on the next line.
    return version.empty() ? QString() : failure + QStringLiteral("\n") + QString::fromStdString(version);
}

void CRavloViewerView::initializeGL()
{
    const QOpenGLContext* c = context();
    // Short-circuits, so the renderer is initialised only on a valid context.
    contextUsable = c && c->isValid() && scene.initializeGL();
    // A layout opened before the window showed (the one named on the
    // command line) takes its layer colours now.
    if (contextUsable && doc)
        prepareItems();
    // Deferred to the event loop, so the report is not raised from inside initializeGL.
    if (!contextUsable)
        QTimer::singleShot(0, this, [this] { reportContextFailure(); });
}

void CRavloViewerView::showEvent(QShowEvent* event)
{
    QOpenGLWidget::showEvent(event);
    // The widget makes its context on the first show; when that fails it
    // never calls initializeGL.
    QTimer::singleShot(0, this, [this] {
        // Runs once the show has finished. failureReported keeps this from repeating a report
        // already made from initializeGL.
        if (!context() || !context()->isValid())
            reportContextFailure();
    });
}

void CRavloViewerView::reportContextFailure()
{
    if (failureReported)
        return;
    failureReported = true;
    // Only a connected openGLFailed suppresses the message box, so a caller can present the text
    // its own way.
    if (isSignalConnected(QMetaMethod::fromSignal(&CRavloViewerView::openGLFailed)))
        emit openGLFailed(failureText());
    else
        QMessageBox::warning(this, QString(), failureText());
}

// The failure, with the version found when that was the cause.
QString CRavloViewerView::failureText() const
{
    QString text = QString::fromLatin1(contextFailure);
    if (!scene.contextProblem.empty())
        text += QStringLiteral("\n") + QString::fromStdString(scene.contextProblem);
    return text;
}

int CRavloViewerView::devicePixels(double logical) const
{
    // Truncates: logical 101 at a ratio of 1.5 gives 151.
    return static_cast<int>(logical * devicePixelRatioF());
}

void CRavloViewerView::resizeGL(int w, int h)
{
    // Without a usable context only the aspect is kept, for fitting. h = 0 falls back to w rather
    // than dividing by zero.
    if (contextUsable)
        scene.resize(devicePixels(w), devicePixels(h));
    else
        scene.aspect = h == 0 ? w : static_cast<double>(w) / h;
}

namespace {

constexpr int kGiveBackDelay = 200; // milliseconds

} // namespace

void CRavloViewerView::paintGL()
{
    if (contextUsable)
        scene.paint();
    // Building the buffers gathered every vertex on the heap, and the
    // layout before freed its own (the driver lets go of the old buffers
    // only once the frame is out): give that memory back a moment later, or
    // each reload leaves it behind.
    if (scene.takeRebuilt())
        QTimer::singleShot(kGiveBackDelay, this, [] { returnFreedMemory(); });
}

void CRavloViewerView::prepareItems()
{
    for (CXObj* o = doc->otherItems; o; o = o->nextOther())
        o->buildGeometry();
    for (CTrackObj* t = doc->trackItems; t; t = t->nextTrack())
        t->takeLayerColour();
}

bool CRavloViewerView::openLayout(const std::string& path)
{
    // Not shown yet: the fit needs the window's proportions all the same.
    if (!context() && width() > 0 && height() > 0)
        scene.aspect = static_cast<double>(width()) / height();
    // Buffers built while loading belong to the view's context, so the context is made current
    // around the open.
    makeCurrent();
    const bool opened = doc && doc->onOpenDocument(path);
    doneCurrent();
    // On failure the view keeps its state and skips the initial update.
    if (opened)
        onInitialUpdate();
    return opened;
}

void CRavloViewerView::onInitialUpdate()
{
    // Ends any ride before the camera changes, as fit and leaving ride mode also do.
    ride->end(false);
    scene.initialUpdate();
    emit statusTextsChanged();
    update();
}

void CRavloViewerView::setNavigationMode(int mode)
{
    if (mode != RideMode)
        ride->end(false);
    scene.camera.navigationMode = mode;
    emit statusTextsChanged();
}

void CRavloViewerView::fit()
{
    ride->end(false);
    scene.fit();
    emit statusTextsChanged();
    update();
}

void CRavloViewerView::setUseCentimetres(bool on)
{
    scene.useCentimetres = on;
    emit statusTextsChanged();
    update();
}

void CRavloViewerView::setDrawTunnels(bool on)
{
    // The renderer holds each flag as its enum value or 0, and the getters test for non-zero.
    scene.drawTunnels = on ? DrawTunnels : 0;
    update();
}

void CRavloViewerView::setDrawGrades(bool on)
{
    scene.drawGrades = on ? DrawGrades : 0;
    update();
}

void CRavloViewerView::setColourByLayer(bool on)
{
    scene.colourByLayer = on ? ColourByLayer : 0;
    update();
}

QString CRavloViewerView::modeStatusText() const
{
    return QString::fromStdString(::modeStatusText(scene.camera.navigationMode));
}

QString CRavloViewerView::unitStatusText() const
{
    return QString::fromStdString(::unitStatusText(scene.useCentimetres));
}

QString CRavloViewerView::rideStatusText() const
{
    return ride->statusText();
}

CXBase* CRavloViewerView::pickItem(int x, int y)
{
    // With no usable context nothing is picked, so flying to an item and describing it do nothing.
    if (!contextUsable)
        return nullptr;
    makeCurrent();
    // Event positions are in logical pixels; the renderer picks in device pixels.
    CXBase* item = scene.pickItem(devicePixels(x), devicePixels(y));
    doneCurrent();
    return item;
}

void CRavloViewerView::mousePressEvent(QMouseEvent* event)
{
    // Only left and right presses start a camera drag.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        const QPoint p = event->position().toPoint();
        scene.camera.pressButton(p.x(), p.y());
    }
}

void CRavloViewerView::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging stops only when the last button is released.
    if (event->buttons() == Qt::NoButton)
        scene.camera.dragging = false;
}

void CRavloViewerView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (scene.camera.dragStep(p.x(), p.y(), dragState(event)))
        update();
}

void CRavloViewerView::wheelEvent(QWheelEvent* event)
{
    // While riding, the wheel goes to the ride and no repaint is asked for here.
    if (ride->riding()) {
        ride->wheel(event->angleDelta().y());
        return;
    }
    scene.camera.wheel(event->angleDelta().y());
    update();
}

void CRavloViewerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // A left double-click rides from the spot in ride mode and flies to the item otherwise; a
    // right double-click describes the item.
    if (event->button() == Qt::LeftButton && navigationMode() == RideMode)
        rideFrom(p.x(), p.y());
    else if (event->button() == Qt::LeftButton)
        flyToItemAt(p.x(), p.y());
    else if (event->button() == Qt::RightButton)
        describeItemAt(p.x(), p.y());
}

void CRavloViewerView::flyToItemAt(int x, int y)
{
    CXBase* item = pickItem(x, y);
    if (!item)
        return;
    scene.camera.flyTo(item->centre());
    update();
}

void CRavloViewerView::goToPlace(const Point3& place)
{
    scene.camera.flyTo(place);
    scene.markedPlace = place;
    update();
}

void CRavloViewerView::clearMarkedPlace()
{
    // Skips the repaint when nothing is marked.
    if (!scene.markedPlace)
        return;
    scene.markedPlace.reset();
    update();
}

void CRavloViewerView::setTrackColours(std::vector<ColouredChord> chords)
{
    scene.trackColours = std::move(chords);
    update();
}

void CRavloViewerView::keyPressEvent(QKeyEvent* event)
{
    // Keys the ride does not take go on to the widget's default handling.
    if (!ride->keyPress(event->key()))
        QOpenGLWidget::keyPressEvent(event);
}

void CRavloViewerView::rideFrom(int x, int y)
{
    // Focus changes only when the ride actually starts.
    if (!ride->startAt(pickItem(x, y), x, y, width(), height()))
        return;
    // The ride's keys come to the view.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

void CRavloViewerView::describeItemAt(int x, int y)
{
    CXBase* item = pickItem(x, y);
    // With no host set, a right double-click does nothing.
    if (!item || !describeHost)
        return;
    // An edit in the properties dialog rebuilds the item's geometry: keep
    // the view's context current while it runs.
    makeCurrent();
    item->describe(scene.useCentimetres, *describeHost);
    doneCurrent();
    // The cached batches are invalidated after every describe, whether or not anything was edited.
    scene.invalidateBatches();
    update();
}
