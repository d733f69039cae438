#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

// Lets layout files be dropped on a window: a drag that carries a local
// *.mrv file is accepted, and dropping it opens the first such file.
class LayoutDrop : public QObject {
    Q_OBJECT
public:
    LayoutDrop(QWidget& window, std::function<void(const QString&)> open);

    // The first local *.mrv file the drag carries; empty when there is none.
    static QString layoutIn(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open;
};
