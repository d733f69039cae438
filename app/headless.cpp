/*
 * Runs --check: loads the layout and prints each load message on its own line, exiting 0 with
 * none, 1 with some, and 2 when the layout cannot be opened.
 */
#include "headless.h"

#include <cstdio>
#include <iostream>

#include "doc/document.h"
#include "base/scale_profile.h"

int runCheck(const CommandLine& c)
{
    CRavloViewerDoc doc(programFolder());
    if (!doc.onOpenDocument(c.layout)) {
        std::cerr << "ravloviewer: cannot open layout file " << c.layout << "\n";
        return 2;
    }
    for (const std::wstring& m : doc.tables.loadMessages)
        std::cout << narrowText(m) << "\n";
    return doc.tables.loadMessages.empty() ? 0 : 1;
}
