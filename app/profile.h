#pragma once

#include "command_line.h"

// --profile OUT.svg|OUT.png --from T12 --to T40 LAYOUT: draws the height
// profile along the track from one item to the other, with the plan check's
// grade and clearance problems marked, and saves it. Needs no display. Exit 0
// when saved, 2 when the layout cannot be read, no way leads from one item to
// the other or the picture cannot be written.
int runProfile(const CommandLine& c);
