#include <QtGlobal>
#include <iostream>
#include <string>
#include <vector>

#include "check_plan.h"
#include "command_line.h"
#include "export_vrml.h"
#include "headless.h"
#include "profile.h"
#include "window.h"
#include "render.h"
#include "report.h"
#include "thumbnail.h"

namespace {

// What the toolkit says about the session it runs in (no runtime folder, no
// desktop) is no concern of a script: the command line prints only its own
// output and its own errors.
void keepToolkitQuiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine c = parseCommandLine(args);
    if (c.mode != CommandLine::Window)
        qInstallMessageHandler(keepToolkitQuiet);
    switch (c.mode) {
    case CommandLine::Help:
        std::cout << usageText();
        return 0;
    case CommandLine::Version:
        std::cout << "RavloViewer, Version 1.0.7\n";
        return 0;
    case CommandLine::Error:
        std::cerr << "ravloviewer: " << c.error << "\n";
        return 2;
    case CommandLine::Check:
        return runCheck(c);
    case CommandLine::CheckPlan:
        return runCheckPlan(c);
    case CommandLine::Profile:
        return runProfile(c);
    case CommandLine::ExportVrml:
    case CommandLine::Export:
        return runExportVrml(c);
    case CommandLine::Report:
        return runReport(c);
    case CommandLine::Render:
        return runRender(c);
    case CommandLine::Thumbnail:
        return runThumbnail(c);
    case CommandLine::Window:
        return runWindow(argc, argv, c);
    default:
        std::cerr << "ravloviewer: this mode is not available yet\n";
        return 2;
    }
}
