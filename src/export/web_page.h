#pragma once

#include <ostream>
#include <string>

#include "export/vrml_export.h"

class CRavloViewerDoc;

// Writes the layout as one self-contained HTML page that shows it in 3D in a
// browser, offline: the page's title is the layout's title (TITLE1, else
// "Layout"); the model is the glTF world the .glb export writes, with the
// items of hidden layers too and the layer list in the scene's extras, held
// as Base64 in a <script id="layout-model"> element; the viewer script is
// compiled into the program. A content security policy lets the page load
// nothing from anywhere.
void writeWebPage(std::ostream& out, CRavloViewerDoc& doc, bool colourByLayer);

// Writes the page into the file at targetPath; the file is replaced only
// when all of it was written.
VrmlExportResult exportWebPage(CRavloViewerDoc& doc, const std::string& targetPath, bool colourByLayer);
