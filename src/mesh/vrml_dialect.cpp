/*
 * Keeps the dialect in one per-stream iword slot; an unset slot reads 0, and any value but X3d
 * reads as VRML 2.0.
 */
#include "mesh/vrml_dialect.h"

namespace {

int dialectSlot()
{
    // Allocated once, on the first call, for every stream.
    static const int slot = std::ios_base::xalloc();
    return slot;
}

} // namespace

void setVrmlDialect(std::ostream& out, VrmlDialect dialect)
{
    out.iword(dialectSlot()) = static_cast<long>(dialect);
}

VrmlDialect vrmlDialect(std::ostream& out)
{
    return out.iword(dialectSlot()) == static_cast<long>(VrmlDialect::X3d) ? VrmlDialect::X3d
                                                                           : VrmlDialect::Vrml2;
}

const char* lodLevelsField(std::ostream& out)
{
    return vrmlDialect(out) == VrmlDialect::X3d ? "children" : "level";
}
