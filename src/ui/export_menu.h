#pragma once

#include <QObject>
#include <QString>

#include "export/world_export.h"

class CMainFrame;
class QMenu;

// File > Export: the model written as a VRML 2.0, X3D or glTF 2.0 world. The
// save dialog suggests the layout's name with the format's extension; when
// the export ends the status bar says where the file was written, or a
// message box says why it could not be.
class ExportMenu : public QObject {
    Q_OBJECT
public:
    // Adds the "Export" submenu at the end of the menu, owned by the frame.
    ExportMenu(CMainFrame& frame, QMenu* fileMenu);

    // Asks for a file name and exports in the format.
    void exportAs(WorldFormat format);
    // Exports in the format into the file and reports the outcome; true when
    // the file was written.
    bool exportTo(WorldFormat format, const QString& path);

    // "/plans/yard.glb" for the layout "/plans/yard.mrv"; "Layout.glb" in the
    // current folder when no layout is open.
    static QString suggestedPath(const QString& layoutPath, WorldFormat format);

private:
    CMainFrame& frame_;
};
