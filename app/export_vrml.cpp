#include "export_vrml.h"

#include <filesystem>
#include <iostream>

#include "doc/document.h"
#include "base/scale_profile.h"
#include "export/world_export.h"

namespace {

// The full path of a file, as a file dialog would give it.
std::string fullPath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

} // namespace

int runExportVrml(const CommandLine& c)
{
    CRavloViewerDoc doc(programFolder());
    if (!doc.onOpenDocument(c.layout)) {
        std::cerr << "ravloviewer: cannot open layout file " << c.layout << "\n";
        return 2;
    }
    // The view places the base plane so whenever it shows a layout.
    doc.basePlaneLevel = doc.tables.bounds[2] - 0.2;
    doc.drawStructures = c.structures;
    const WorldFormat format = c.mode == CommandLine::Export
                                   ? worldFormatOf(c.output).value_or(WorldFormat::Vrml)
                                   : WorldFormat::Vrml;
    const VrmlExportResult result = exportWorld(doc, fullPath(c.output), fullPath(c.layout), format, false);
    if (!result.ok) {
        std::cerr << "ravloviewer: " << result.error << "\n";
        return 2;
    }
    return 0;
}
