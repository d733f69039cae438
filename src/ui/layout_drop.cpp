/*
 * Lets a window accept a dragged local *.mrv file and open it. The constructor turns on drops and
 * filters the window's events; the filter accepts or ignores drag enter and move events by whether
 * layoutIn() finds such a file. On a drop it accepts as a copy and calls the open callback from a
 * zero-delay timer. layoutIn() takes the first URL that is a local, existing regular file whose
 * suffix matches "mrv" in any letter case.
 */
#include "ui/layout_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

LayoutDrop::LayoutDrop(QWidget& window, std::function<void(const QString&)> open)
    : QObject(&window), open(std::move(open))
{
    // Without setAcceptDrops the window gets no drag events for the filter to see.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

namespace {

// The file is only read: the source keeps it.
void acceptAsCopy(QDropEvent& event)
{
    // The copy action is chosen only when the source offers it; the event is accepted either way.
    if (event.possibleActions() & Qt::CopyAction)
        event.setDropAction(Qt::CopyAction);
    event.accept();
}

} // namespace

QString LayoutDrop::layoutIn(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo file(url.toLocalFile());
        if (file.suffix().compare(QStringLiteral("mrv"), Qt::CaseInsensitive) == 0 && file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

bool LayoutDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (layoutIn(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            acceptAsCopy(*drag);
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = layoutIn(drop->mimeData());
        // Returning false passes a drop with no layout on to the window's own handling.
        if (path.isEmpty())
            return false;
        acceptAsCopy(*drop);
        // Opened once the drag has ended, so that the source is not kept
        // waiting while the layout loads (or a message box shows).
        QTimer::singleShot(0, this, [this, path] { open(path); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
