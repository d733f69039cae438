#include "base/end_key_index.h"

#include <cstdint>

namespace {

std::uint64_t mix(std::uint64_t x)
{
    x = (x ^ (x >> 33)) * 0xff51afd7ed558ccdull;
    x = (x ^ (x >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return x ^ (x >> 33);
}

// Longest run of taken slots an insertion may walk before the table gives up
// on item numbers as places and mixes the keys instead.
constexpr std::size_t kLongRun = 32;

} // namespace

std::size_t EndKeyIndex::home(const Key& key) const
{
    const auto first = static_cast<std::uint32_t>(key.first);
    const auto second = static_cast<std::uint32_t>(key.second);
    if (mixed_)
        return static_cast<std::size_t>(mix((static_cast<std::uint64_t>(first) << 32) | second));
    // Items are mostly numbered densely and joined to their neighbours in
    // number, so a key's place follows its first item number: the keys of
    // items read one after another lie side by side.
    return static_cast<std::size_t>(2 * static_cast<std::uint64_t>(first) + (second & 1));
}

std::size_t EndKeyIndex::slotOf(const Key& key, std::size_t& run) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(key) & mask;
    run = 0;
    while (slots_[i].end >= 0 && slots_[i].key != key) {
        i = (i + 1) & mask;
        ++run;
    }
    return i;
}

int EndKeyIndex::find(const Key& key) const
{
    if (slots_.empty())
        return -1;
    std::size_t run = 0;
    return slots_[slotOf(key, run)].end;
}

void EndKeyIndex::insert(const Key& key, int end)
{
    if ((size_ + 1) * 2 > slots_.size())
        rebuild(slots_.empty() ? 64 : slots_.size() * 2);
    std::size_t run = 0;
    std::size_t i = slotOf(key, run);
    if (run > kLongRun && !mixed_) {
        // Numbers that crowd one stretch of the table (multiples of a large
        // power of two, or many keys per item) would make every look-up slow.
        mixed_ = true;
        rebuild(slots_.size());
        i = slotOf(key, run);
    }
    if (slots_[i].end < 0)
        ++size_;
    slots_[i] = {key, end};
}

void EndKeyIndex::rebuild(std::size_t size)
{
    std::vector<Slot> old(size);
    old.swap(slots_);
    std::size_t run = 0;
    for (const Slot& s : old)
        if (s.end >= 0)
            slots_[slotOf(s.key, run)] = s;
}

void EndKeyIndex::clear()
{
    slots_.clear();
    size_ = 0;
    mixed_ = false;
}

bool EndKeyIndex::operator==(const EndKeyIndex& other) const
{
    if (size_ != other.size_)
        return false;
    for (const Slot& s : slots_)
        if (s.end >= 0 && other.find(s.key) != s.end)
            return false;
    return true;
}
