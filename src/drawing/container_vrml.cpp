/*
 * Writes one container's VRML Transform, with its origin and rotation taken from the frame. Each
 * primitive is nested inside at its own height, so every later primitive lies slightly above the
 * one before it.
 */
#include "drawing/container_vrml.h"

#include <numbers>

#include "base/layout_tables.h"
#include "drawing/vrml_format.h"

std::ostream& writeContainerFrame(std::ostream& out, const ContainerFrame& frame,
                                  const PrimitiveList& primitives, LayoutTables& tables)
{
    const vrml::FixedFormat format(out);
    out << "\n#________________________________\n";
    out << "Transform { # (T" << frame.number << ") " << frame.kind << " " << frame.name << "\n";
    // Plan y becomes negative VRML z, and the angle in degrees becomes radians about the downward
    // y axis. For example, sequence 3 gives a base height of 0.003.
    out << " translation " << frame.originX << " " << vrml::height(frame.sequence * 0.001) << " "
        << 0.0 - frame.originY << "\n rotation 0 -1 0 " << frame.angle * std::numbers::pi / 180
        << "\n children [\n";
    double h = frame.sequence * 0.001;
    for (DrawItem* p = primitives.head(); p; p = p->next) {
        // A colour counts as defined once any earlier primitive has written it, including
        // primitives in other containers that share these tables, and later primitives are told
        // so.
        const bool defined = tables.vrmlColours.count(p->colour) != 0;
        p->writeVrml(out, h, defined);
        // Benchwork writes nothing, so its colour stays undefined.
        if (p->writesVrml())
            tables.vrmlColours.insert(p->colour);
        h += 0.00005;
    }
    out << " ]\n} # (T" << frame.number << ")\n";
    return out;
}
