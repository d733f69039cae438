#pragma once

#include <ostream>

// The two encodings the world writers produce: VRML 2.0 (.wrl) and X3D's
// classic VRML encoding (.x3dv). They differ in a few words only, so the same
// writers serve both; the dialect travels with the stream they write into.
enum class VrmlDialect { Vrml2 = 0, X3d = 1 };

// Marks the stream as written in the dialect (VRML 2.0 unless set).
void setVrmlDialect(std::ostream& out, VrmlDialect dialect);
VrmlDialect vrmlDialect(std::ostream& out);

// The field of an LOD that holds its levels: "level" in VRML 2.0, "children"
// in X3D.
const char* lodLevelsField(std::ostream& out);
