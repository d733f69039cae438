#include "window.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSurfaceFormat>
#include <clocale>
#include <fstream>
#include <iostream>

#include "base/free_memory.h"
#include "ui/dialog_units.h"
#include "ui/main_frame.h"
#include "ui/toolbar_pictures.h"
#include "view/view.h"

int runWindow(int argc, char** argv, const CommandLine& c)
{
    returnLargeBlocksWhenFreed();
    QSurfaceFormat::setDefaultFormat(CRavloViewerView::viewFormat());
    QApplication app(argc, argv);
    // The application object takes the C library's locale from the
    // environment; numbers in files, messages and exports are read and
    // written with a decimal point in every locale.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setApplicationName(QStringLiteral("RavloViewer"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.7"));
    QApplication::setDesktopFileName(QStringLiteral("ravloviewer"));
    QApplication::setWindowIcon(programIcon());

    const QString layout = QString::fromLocal8Bit(c.layout.c_str());
    // A layout that cannot be read ends the program before any window shows.
    if (!c.layout.empty() && !std::ifstream(c.layout, std::ios::binary)) {
        const QString message = QStringLiteral("Cannot open the layout file \"%1\".").arg(layout);
        std::cerr << "ravloviewer: cannot open layout file " << c.layout << "\n";
        showPlainMessage(nullptr, QMessageBox::Critical, QStringLiteral("RavloViewer"), message);
        return 2;
    }

    // The layout is opened before the window shows, so that the window
    // appears with its title, camera and mode already set.
    CMainFrame frame;
    if (!frame.openAtStart(layout, c.view))
        return 2;
    frame.show();
    return app.exec();
}
