#pragma once

#include "mesh/mesh_sink.h"

// The surfaces of the world in the colours of the VRML appearances: diffuse
// colour as the base colour, emissive colour as the glow.
const MeshMaterial& railMaterial();
const MeshMaterial& embankmentMaterial();
const MeshMaterial& trackEndMaterial();
const MeshMaterial& turntableMaterial();
// Tunnels are seen through: half opaque.
const MeshMaterial& hiddenMaterial();
const MeshMaterial& bumperMaterial();

// The embankment of an item: in its layer's colour (0xRRGGBB, each byte / 255
// as the view shows it) when the track is coloured by layer.
MeshMaterial embankmentFor(bool byLayer, int layerColour);

// A drawing colour C<colour>: each channel / 256, the glow scaled by
// `emissiveScale` (1/256, or 1/512 for polygons).
MeshMaterial drawingMaterial(int colour, int red, int green, int blue, float emissiveScale);
