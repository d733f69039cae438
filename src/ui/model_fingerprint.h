#pragma once

#include <cstddef>

struct LayoutTables;

// A hash of the loaded model's items and end places: it changes when a layout
// is opened, reloaded or its ends are moved.
std::size_t modelFingerprint(const LayoutTables& tables);
