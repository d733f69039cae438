// Which end markers show: one rule for the window, printing and the exports.

#include <gtest/gtest.h>

#include "base/end_point.h"
#include "base/layer_visibility.h"
#include "base/layout_tables.h"
#include "base/network_item.h"

namespace {

// Track item 1 on layer 0 (shown) and item 2 on layer 5 (hidden).
struct TwoItems {
    LayoutTables tables;
    NetworkItem shown{tables}, hidden{tables};
    TwoItems()
    {
        shown.number = 1;
        shown.layer = 0;
        hidden.number = 2;
        hidden.layer = 5;
        tables.itemsByNumber[1] = &shown;
        tables.itemsByNumber[2] = &hidden;
        tables.layerVisible[0] = true;
        tables.layerVisible[5] = false;
    }
};

} // namespace

TEST(LayerVisibility, LayersShowOnlyWhenListedVisible)
{
    TwoItems t;
    EXPECT_TRUE(layerShown(t.tables, 0));
    EXPECT_FALSE(layerShown(t.tables, 5));
    EXPECT_FALSE(layerShown(t.tables, 9)) << "a layer the table does not list";
}

TEST(LayerVisibility, AnEndIsMarkedWhileEitherSideIsShown)
{
    const struct {
        int owner, other;
        bool known;
        int ownerLayer, otherLayer;
        bool shown;
    } cases[] = {
        {1, 0, true, 0, 0, true},    // open end of a shown item
        {2, 0, true, 5, 5, false},   // open end of a hidden item
        {2, 1, true, 5, 0, true},    // hidden item joined to a shown one
        {1, 2, true, 0, 5, true},    // and the other way round
        {2, 7, true, 5, 5, false},   // joined number that names no item: the owner's layer
        {7, 1, true, 0, 0, true},    // unknown owner: the joined item's layer
        {7, 8, false, 0, 0, false},  // neither known: no marker
        {7, -1, false, 0, 0, false}, // unknown owner of an open end
    };
    TwoItems t;
    for (const auto& c : cases) {
        EndPoint r;
        r.owner = c.owner;
        r.other = c.other;
        const EndMarkerLayers layers = endMarkerLayers(t.tables, r);
        EXPECT_EQ(layers.known, c.known) << c.owner << "/" << c.other;
        if (c.known) {
            EXPECT_EQ(layers.owner, c.ownerLayer) << c.owner << "/" << c.other;
            EXPECT_EQ(layers.other, c.otherLayer) << c.owner << "/" << c.other;
        }
        EXPECT_EQ(endMarkerShown(t.tables, r), c.shown) << c.owner << "/" << c.other;
    }
    EXPECT_EQ(t.tables.itemsByNumber.size(), 2u) << "looking up added entries to the table";
}
