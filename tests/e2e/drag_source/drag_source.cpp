// A small X drag source for the end-to-end tests: a window that, when the
// mouse is pressed on it and moved, drags the files named on its command
// line (as file URLs) with the toolkit's own Xdnd. It prints the action the
// target accepted ("copy", "move", "link" or "none"), answers the target's
// request for the data and exits a little later.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> files) : files(std::move(files))
    {
        setWindowTitle(QStringLiteral("drag source"));
        resize(120, 120);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { pressed = true; }
    void mouseMoveEvent(QMouseEvent*) override
    {
        if (!pressed || dragging)
            return;
        dragging = true;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(files);
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        const char* name = done == Qt::CopyAction   ? "copy"
                           : done == Qt::MoveAction ? "move"
                           : done == Qt::LinkAction ? "link"
                                                    : "none";
        std::printf("%s\n", name);
        std::fflush(stdout);
        // The target fetches the files from this program after the drop:
        // stay a while to answer.
        QTimer::singleShot(3000, qApp, &QApplication::quit);
    }

private:
    QList<QUrl> files;
    bool pressed = false;
    bool dragging = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QList<QUrl> files;
    for (int i = 1; i < argc; ++i)
        files << QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i]));
    DragSource source(files);
    source.move(0, 0);
    source.show();
    return app.exec();
}
