#pragma once

#include <QCoreApplication>
#include <clocale>
#include <cstdlib>
#include <memory>

// The application object a headless mode needs (App is QGuiApplication for
// pictures, QApplication for charts), unless there is one already. Without
// any display it runs on the off-screen platform: Qt's default platform
// would abort the program.
template <class App> std::unique_ptr<App> startHeadlessApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ravloviewer";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<App>(argc, argv);
    // Numbers in the layout are read with a decimal point in any locale.
    std::setlocale(LC_NUMERIC, "C");
    return app;
}
