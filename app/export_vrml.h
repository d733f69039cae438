#pragma once

#include "command_line.h"

// --export-vrml OUT.wrl LAYOUT and --export OUT LAYOUT: loads the layout and
// writes its world (VRML for --export-vrml, the format of OUT's extension for
// --export) as the window would right after opening it: base plane 0.2 inch
// below the layout, structures only with --structures. Exit status 0 on
// success; 2, with the reason on standard error, when the layout cannot be
// opened or the file not written.
int runExportVrml(const CommandLine& c);
