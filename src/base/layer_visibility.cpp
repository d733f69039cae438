#include "base/layer_visibility.h"

#include "base/end_point.h"
#include "base/layout_tables.h"
#include "base/network_item.h"

namespace {

// The layer of the track item with that number, or null when no track item
// has it. Looks only, so that no entry is added to the table.
const int* itemLayer(const LayoutTables& tables, int number)
{
    const auto found = tables.itemsByNumber.find(number);
    if (found == tables.itemsByNumber.end() || !found->second)
        return nullptr;
    return &found->second->layer;
}

} // namespace

bool layerShown(const LayoutTables& tables, int layer)
{
    const auto found = tables.layerVisible.find(layer);
    return found != tables.layerVisible.end() && found->second;
}

EndMarkerLayers endMarkerLayers(const LayoutTables& tables, const EndPoint& r)
{
    const int* a = itemLayer(tables, r.owner);
    const int* b = r.other >= 1 ? itemLayer(tables, r.other) : nullptr;
    if (!b)
        b = a;
    if (!a)
        a = b;
    if (!a)
        return {};
    return {true, *a, *b};
}

bool endMarkerShown(const LayoutTables& tables, const EndPoint& r)
{
    const EndMarkerLayers layers = endMarkerLayers(tables, r);
    return layers.known && (layerShown(tables, layers.owner) || layerShown(tables, layers.other));
}
