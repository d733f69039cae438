/*
 * Builds the world's materials. The fixed ones are function-local statics, each made on its first
 * call and returned by reference. embankmentFor and drawingMaterial build a new material on each
 * call.
 */
#include "mesh/world_materials.h"

namespace {

MeshMaterial make(const char* name, float r, float g, float b, float er, float eg, float eb, float alpha = 1)
{
    MeshMaterial m;
    m.name = name;
    m.colour[0] = r;
    m.colour[1] = g;
    m.colour[2] = b;
    m.emissive[0] = er;
    m.emissive[1] = eg;
    m.emissive[2] = eb;
    m.alpha = alpha;
    return m;
}

} // namespace

const MeshMaterial& railMaterial()
{
    static const MeshMaterial m = make("RAIL", 0.4f, 0.4f, 0.5f, 0.2f, 0.2f, 0.25f);
    return m;
}

const MeshMaterial& embankmentMaterial()
{
    static const MeshMaterial m = make("TRACK_EMBANKMENT", 0.35f, 0.2f, 0, 0.18f, 0.1f, 0);
    return m;
}

const MeshMaterial& trackEndMaterial()
{
    static const MeshMaterial m = make("TRACK_END", 0.35f, 0.2f, 0, 0, 0, 0);
    return m;
}

const MeshMaterial& turntableMaterial()
{
    static const MeshMaterial m = make("TURNTABLE", 0.35f, 0.2f, 0, 0.18f, 0.1f, 0);
    return m;
}

const MeshMaterial& hiddenMaterial()
{
    static const MeshMaterial m = make("HIDDEN", 0.2f, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f, 0.5f);
    return m;
}

const MeshMaterial& bumperMaterial()
{
    static const MeshMaterial m = make("BUMPER", 1, 0.2f, 0.2f, 0.1f, 0.1f, 0.1f);
    return m;
}

MeshMaterial embankmentFor(bool byLayer, int layerColour)
{
    if (!byLayer)
        return embankmentMaterial();
    // 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and b = 0, with half those values as glow,
    // named "LAYER_16744448".
    const float r = ((layerColour >> 16) & 255) / 255.0f, g = ((layerColour >> 8) & 255) / 255.0f,
                b = (layerColour & 255) / 255.0f;
    MeshMaterial m = make("", r, g, b, r / 2, g / 2, b / 2);
    // The mask keeps only the three colour bytes in the name.
    m.name = "LAYER_" + std::to_string(layerColour & 0xFFFFFF);
    return m;
}

MeshMaterial drawingMaterial(int colour, int red, int green, int blue, float emissiveScale)
{
    const float byte = 1.0f / 256;
    MeshMaterial m = make("", red * byte, green * byte, blue * byte, red * emissiveScale,
                          green * emissiveScale, blue * emissiveScale);
    // emissiveScale 1/512 gives "_HALF" and a glow of about 0.498 for a channel of 255; 1/256
    // gives neither the suffix nor the halving.
    m.name = "C" + std::to_string(colour) + (emissiveScale < byte ? "_HALF" : "");
    return m;
}
