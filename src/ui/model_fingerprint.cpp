/*
 * Hashes the item and end counts, then folds in each end's x, y and z, so moving an end almost
 * always changes the value.
 */
#include "ui/model_fingerprint.h"

#include <functional>

#include "base/layout_tables.h"

std::size_t modelFingerprint(const LayoutTables& tables)
{
    std::size_t h = tables.itemsByNumber.size() * 1000003u + tables.endPoints.size();
    const std::hash<double> hash;
    for (const EndPoint& e : tables.endPoints)
        h = h * 31u + hash(e.position.x) * 7u + hash(e.position.y) * 13u + hash(e.position.z);
    return h;
}
