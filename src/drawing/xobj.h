#pragma once

#include <ostream>

#include "base/extent.h"
#include "base/xbase.h"

class CGL3DText;
struct RecordSettings;
namespace gli {
class Recorder;
}
class MeshSink;

// Base of the non-track items: structures, Bezier lines and drawings.
class CXObj : public CXBase {
public:
    using CXBase::CXBase;

    // Records what the item draws, texts included, in layout coordinates.
    virtual void record(gli::Recorder& recorder, const RecordSettings& settings) {}
    virtual void buildGeometry() {}
    virtual std::ostream& writeVrml(std::ostream& out) { return out; }
    // Hands the surfaces and lines writeVrml writes to the sink (texts have
    // no surface and are left out).
    virtual void writeMesh(MeshSink& sink) {}
    // Adds what the item draws to a box, in layout coordinates.
    virtual void growExtent(Extent& box) const {}

    CXObj* nextOther() const { return static_cast<CXObj*>(next); }
};
