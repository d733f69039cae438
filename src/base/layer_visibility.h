#pragma once

struct EndPoint;
struct LayoutTables;

// What shows of the layers, one rule for the window, printing, pictures and
// every export.

// A layer is shown when the layer table lists it as visible.
bool layerShown(const LayoutTables& tables, int layer);

// The layers an end's marker follows: the layer of the track item owning the
// end and of the item joined to it. A joined number that names no track item
// counts as the owner's layer, and an unknown owner as the joined item's;
// `known` is false when neither is a track item.
struct EndMarkerLayers {
    bool known = false;
    int owner = 0;
    int other = 0;
};
EndMarkerLayers endMarkerLayers(const LayoutTables& tables, const EndPoint& r);

// An end is marked when either of its marker's layers is shown.
bool endMarkerShown(const LayoutTables& tables, const EndPoint& r);
