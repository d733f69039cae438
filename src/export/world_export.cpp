/*
 * Maps a file name's extension to an export format and dispatches the export to the VRML, X3D,
 * glTF or web page writer.
 */
#include "export/world_export.h"

#include <algorithm>
#include <cctype>

#include "export/gltf_export.h"
#include "export/web_page.h"

std::optional<WorldFormat> worldFormatOf(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last '/' belongs to a directory name, so "a.d/file" has no extension; only
    // '/' separates directories here.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    // Lowercasing lets ".WRL" or ".Html" match; the cast to unsigned char keeps tolower defined
    // for bytes above 0x7F.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "wrl")
        return WorldFormat::Vrml;
    if (extension == "x3dv")
        return WorldFormat::X3d;
    if (extension == "glb")
        return WorldFormat::Gltf;
    if (extension == "html")
        return WorldFormat::WebPage;
    return std::nullopt;
}

VrmlExportResult exportWorld(CRavloViewerDoc& doc, const std::string& targetPath,
                             const std::string& layoutPath, WorldFormat format, bool colourByLayer)
{
    switch (format) {
    case WorldFormat::X3d:
        // layoutPath reaches only the VRML and X3D writers, and colourByLayer only the glTF and
        // web page ones.
        return exportVrml(doc, targetPath, layoutPath, VrmlDialect::X3d);
    case WorldFormat::Gltf:
        return exportGltf(doc, targetPath, colourByLayer);
    case WorldFormat::WebPage:
        return exportWebPage(doc, targetPath, colourByLayer);
    case WorldFormat::Vrml:
    // Any value outside the four formats is also written as VRML 2.0.
    default:
        return exportVrml(doc, targetPath, layoutPath, VrmlDialect::Vrml2);
    }
}
