#pragma once

#include <ostream>

#include "base/extent.h"
#include "base/xbase.h"

class CGL3DText;
class MeshSink;

// Base of the non-track items: structures, Bezier lines and drawings.
class CXObj : public CXBase {
public:
    using CXBase::CXBase;

    virtual void draw(bool flag, CGL3DText& text) {}
    virtual void drawDirect(bool flag, CGL3DText& text) {}
    virtual void buildGeometry() {}
    virtual std::ostream& writeVrml(std::ostream& out) { return out; }
    // Hands the surfaces and lines writeVrml writes to the sink (texts have
    // no surface and are left out).
    virtual void writeMesh(MeshSink& sink) {}
    // Adds what the item draws to a box, in layout coordinates.
    virtual void growExtent(Extent& box) const {}

    CXObj* nextOther() const { return static_cast<CXObj*>(next); }
};
