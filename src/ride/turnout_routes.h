#pragma once

#include <vector>

#include "ride/item_route.h"

class Turnout;

// The ways through a turnout or sectional track piece: from each end along
// its pieces, going on at every joint only where the track runs on without a
// sharp bend, to another end (or to a buffer stop where the pieces end).
std::vector<ItemRoute> turnoutRoutes(const Turnout& item, const LayoutTables& tables);
