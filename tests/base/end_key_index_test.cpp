/*
 * Checks EndKeyIndex, which maps a pair of ints to an int and answers -1 for an absent key. Each
 * key set is fed both to the index and to a std::map, and then every stored key and a shifted
 * absent key is looked up in both. The sets cover long chains, keys with all low 20 bits clear,
 * repeated first numbers, extreme values and random pairs. A second test covers emptiness, clear,
 * copying and equality that ignores insertion order.
 */
#include <gtest/gtest.h>
#include <map>
#include <random>

#include "base/end_key_index.h"

namespace {

using Key = EndKeyIndex::Key;

// Fills an index and an ordered map with the same keys and checks that every
// stored key and a set of absent ones are found exactly as the map finds them.
void expectSameAsMap(const std::vector<Key>& keys)
{
    EndKeyIndex index;
    std::map<Key, int> reference;
    // Duplicate keys are skipped, so each key is inserted once and gets its insertion count as its
    // value. The index must answer -1 for it just before it goes in.
    for (const Key& k : keys) {
        if (reference.count(k))
            continue;
        const int end = static_cast<int>(reference.size());
        ASSERT_EQ(index.find(k), -1) << k.first << "," << k.second;
        index.insert(k, end);
        reference.emplace(k, end);
    }
    EXPECT_EQ(index.size(), reference.size());
    for (const auto& [k, end] : reference)
        ASSERT_EQ(index.find(k), end) << k.first << "," << k.second;
    for (const auto& [k, end] : reference) {
        // Shifting the second number by 1000003 makes a likely absent key. It is checked only when
        // the map confirms it is absent.
        const Key absent{k.first, k.second - 1000003};
        if (!reference.count(absent))
            ASSERT_EQ(index.find(absent), -1) << absent.first << "," << absent.second;
    }
}

TEST(EndKeyIndex, FindsWhatAnOrderedMapFinds)
{
    struct Case {
        const char* name;
        std::vector<Key> keys;
    };
    std::vector<Case> cases;
    Case chain{"a chain of items joined in number order", {}};
    for (int i = 1; i <= 20000; ++i)
        chain.keys.push_back({i, i + 1});
    cases.push_back(chain);
    Case crowded{"numbers that are multiples of 2^20 land on one place", {}};
    // i << 20 makes keys whose low 20 bits are all zero in both numbers.
    for (int i = 1; i <= 3000; ++i)
        crowded.keys.push_back({i << 20, (i + 1) << 20});
    cases.push_back(crowded);
    Case manyEnds{"items with many free ends and joins", {}};
    for (int i = 1; i <= 3000; ++i)
        for (int e = 1; e <= 6; ++e)
            manyEnds.keys.push_back({i, -e});
    cases.push_back(manyEnds);
    Case extremes{"negative, zero and extreme numbers",
                  {{0, 0}, {-1, -1}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, {-5, 7}, {7, -5}}};
    cases.push_back(extremes);
    Case random{"random pairs", {}};
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> any(-100000, 100000);
    for (int i = 0; i < 20000; ++i)
        random.keys.push_back({any(rng), any(rng)});
    cases.push_back(random);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameAsMap(c.keys);
    }
}

TEST(EndKeyIndex, EmptyClearAndEquality)
{
    EndKeyIndex a;
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.find({1, 2}), -1);
    EndKeyIndex b;
    for (int i = 0; i < 100; ++i) {
        a.insert({i, i + 1}, i);
        // b gets the same hundred entries in reverse order, yet it must compare equal to a.
        b.insert({99 - i, 100 - i}, 99 - i); // same content, another order
    }
    EXPECT_EQ(a, b);
    b.insert({500, 501}, 7);
    EXPECT_FALSE(a == b);
    // c is a copy, so clearing it must leave a as it was, and c works again after the clear.
    EndKeyIndex c = a;
    c.clear();
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.find({3, 4}), -1);
    EXPECT_FALSE(a == c);
    c.insert({3, 4}, 1);
    EXPECT_EQ(c.find({3, 4}), 1);
}

} // namespace
