#pragma once

#include <ostream>
#include <string>

#include "export/vrml_export.h"

class CRavloViewerDoc;

// Writes the loaded model as a binary glTF 2.0 file (.glb): one scene with one
// node per written item (track items on visible layers, the structures when
// they are shown, as in the VRML world), each named by its properties title
// ("T12 Straight Track") with its number and layer in `extras`, plus the base
// plane when it is shown, the track-end markers in one node "Track ends" and
// a camera "Fit" placed as the VRML viewpoint. Metres, Y up, a normal at every
// vertex, rails at full detail; the materials carry the colours of the VRML appearances, the embankments
// their layer's colour when colourByLayer is set. Texts have no surface and are left out.
void writeGltfWorld(std::ostream& out, CRavloViewerDoc& doc, bool colourByLayer);

struct GltfWorldOptions {
    bool colourByLayer = false;
    // Items on hidden layers are written too, and the scene's extras list the
    // layers ("layers": number, name, visible, used) and the box the window
    // frames (the ends' box and the items' meshes), in inches ("bounds": min
    // x, min y, min z, max x, max y, max z), so that
    // a reader can show and hide the layers itself. The track-end markers
    // are then written per layer, each node "Track ends" with the layers
    // that show it; in a layout without track the camera "Fit" frames the box.
    bool everyLayer = false;
    // The builder's compact form: 16-bit indices where they do, no normals.
    bool compact = false;
};
void writeGltfWorld(std::ostream& out, CRavloViewerDoc& doc, const GltfWorldOptions& options);

// Writes the world into the file at targetPath; the file is replaced only
// when all of it was written.
VrmlExportResult exportGltf(CRavloViewerDoc& doc, const std::string& targetPath, bool colourByLayer);
