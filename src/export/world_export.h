#pragma once

#include <optional>
#include <string>

#include "export/vrml_export.h"

class CRavloViewerDoc;

// The file formats the model can be exported to.
enum class WorldFormat { Vrml, X3d, Gltf, WebPage };

// The format a file name asks for by its extension (.wrl, .x3dv, .glb, .html,
// in any case); none for any other name.
std::optional<WorldFormat> worldFormatOf(const std::string& path);

// Writes the model in the format into the file at targetPath (replaced only
// when all of it was written). colourByLayer colours embankments by layer
// where the format carries it (glTF).
VrmlExportResult exportWorld(CRavloViewerDoc& doc, const std::string& targetPath,
                             const std::string& layoutPath, WorldFormat format, bool colourByLayer);
