/*
 * Adds one File > Export action for each row of the format table. Each action opens a save dialog
 * whose suggested file comes from the open layout's path, writes the document through exportWorld,
 * and reports the outcome in the status bar or a warning box. The table ties each format to its
 * menu text, dialog filter and extension, and a lookup that finds no row falls back to the first
 * one.
 */
#include "ui/export_menu.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

#include "ui/main_frame.h"
#include "view/view.h"

namespace {

struct FormatEntry {
    WorldFormat format;
    const char* menuText;
    const char* filter;
    const char* extension;
};

const FormatEntry Formats[] = {
    {WorldFormat::Vrml, "VRML 2.0 World (.wrl)...", "VRML Files (*.wrl)", "wrl"},
    {WorldFormat::X3d, "X3D World (.x3dv)...", "X3D Files (*.x3dv)", "x3dv"},
    {WorldFormat::Gltf, "glTF 2.0 Model (.glb)...", "glTF Binary Files (*.glb)", "glb"},
    {WorldFormat::WebPage, "Web page (.html)...", "Web Pages (*.html)", "html"},
};

const FormatEntry& entryOf(WorldFormat format)
{
    for (const FormatEntry& e : Formats)
        if (e.format == format)
            return e;
    // A format without a row gets the VRML row's filter and extension.
    return Formats[0];
}

} // namespace

ExportMenu::ExportMenu(CMainFrame& frame, QMenu* fileMenu) : QObject(&frame), frame_(frame)
{
    QMenu* menu = fileMenu->addMenu(QStringLiteral("Export"));
    menu->setObjectName(QStringLiteral("exportMenu"));
    for (const FormatEntry& e : Formats) {
        QAction* action = menu->addAction(QString::fromLatin1(e.menuText));
        const WorldFormat format = e.format;
        connect(action, &QAction::triggered, this, [this, format] { exportAs(format); });
    }
}

QString ExportMenu::suggestedPath(const QString& layoutPath, WorldFormat format)
{
    const QString extension = QString::fromLatin1(entryOf(format).extension);
    if (layoutPath.isEmpty())
        return QDir::current().filePath(QStringLiteral("Layout.") + extension);
    const QFileInfo layout(layoutPath);
    // completeBaseName drops only the last suffix, so "/plans/yard.v2.mrv" with X3d gives
    // "/plans/yard.v2.x3dv".
    return layout.absoluteDir().filePath(layout.completeBaseName() + "." + extension);
}

void ExportMenu::exportAs(WorldFormat format)
{
    const FormatEntry& e = entryOf(format);
    QFileDialog dialog(&frame_, QStringLiteral("Export As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QString::fromLatin1(e.filter), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QString::fromLatin1(e.extension));
    const QString suggested = suggestedPath(frame_.documentPath(), format);
    // Folder and name are set separately, so the dialog opens in the layout's folder with only the
    // file name in its field.
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    exportTo(format, dialog.selectedFiles().first());
}

bool ExportMenu::exportTo(WorldFormat format, const QString& path)
{
    // The wait cursor is restored as soon as exportWorld returns, before any message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const VrmlExportResult result =
        exportWorld(frame_.document(), path.toStdString(), frame_.documentPath().toStdString(), format,
                    frame_.view().colourByLayer());
    QApplication::restoreOverrideCursor();
    if (result.ok) {
        frame_.statusBar()->showMessage(QStringLiteral("Exported to %1").arg(path));
        return true;
    }
    // A failure clears any earlier "Exported to" message, so the status bar does not report a
    // previous export as this one.
    frame_.statusBar()->clearMessage();
    QMessageBox::warning(
        &frame_, QStringLiteral("Export"),
        QStringLiteral("%1 could not be written:\n%2").arg(path, QString::fromStdString(result.error)));
    return false;
}
