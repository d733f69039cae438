#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

// One shared vertex record of the outline polygon sets: a position after
// placement (w = 1) and a direction (dw = 0) whose dz tells the vertex kind:
// -1 tunnel roof, +1 clearance, disc or new intersection, and for embankment
// vertices the slope from the top edge down to the foot.
struct OutlineVertex {
    double x = 0, y = 0, z = 0, w = 1;
    double dx = 0, dy = 0, dz = 0, dw = 0;
};

// The append-only table of outline vertex records, indexed from 0. Records
// live in fixed blocks: appending never moves the records already there, and
// a table of millions of records grows without copying itself or keeping
// room for as many again.
class OutlineVertices {
public:
    OutlineVertices() = default;
    explicit OutlineVertices(std::size_t count);
    OutlineVertices(std::initializer_list<OutlineVertex> records);
    OutlineVertices(const OutlineVertices& other);
    OutlineVertices& operator=(const OutlineVertices& other);
    OutlineVertices(OutlineVertices&&) noexcept = default;
    OutlineVertices& operator=(OutlineVertices&&) noexcept = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();
    void push_back(const OutlineVertex& record);

    OutlineVertex& operator[](std::size_t i) { return blocks_[i >> kBlockShift][i & kBlockMask]; }
    const OutlineVertex& operator[](std::size_t i) const { return blocks_[i >> kBlockShift][i & kBlockMask]; }
    // Throws std::out_of_range for an index past the end.
    const OutlineVertex& at(std::size_t i) const;
    OutlineVertex& back() { return (*this)[size_ - 1]; }
    const OutlineVertex& back() const { return (*this)[size_ - 1]; }

private:
    static constexpr std::size_t kBlockShift = 12;
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockShift;
    static constexpr std::size_t kBlockMask = kBlockSize - 1;

    std::vector<std::unique_ptr<OutlineVertex[]>> blocks_;
    std::size_t size_ = 0;
};
