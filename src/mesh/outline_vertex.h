#pragma once

#include <cstddef>
#include <cstdint>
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

// The append-only table of outline vertex records, indexed from 0. A record
// is kept as its position and a note of its direction: the roof direction
// (0, 0, -1, 0) and the upward one (0, 0, 1, 0) of clearance and crossing
// vertices are only named, any other direction (an embankment's slope, a
// roof crossing's) and any w other than 1 go to a side table, shared by
// records added one after another with the same values. Records live in
// fixed blocks, so a table of millions grows without copying itself and
// holds about half the bytes of the full records.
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

    // The record at an index below size().
    OutlineVertex operator[](std::size_t i) const;
    // Throws std::out_of_range for an index past the end.
    OutlineVertex at(std::size_t i) const;
    OutlineVertex back() const { return (*this)[size_ - 1]; }

private:
    // Direction notes below kFirstExtra name a direction; from kFirstExtra
    // on they index the side table.
    static constexpr std::uint32_t kRoofDown = 0;
    static constexpr std::uint32_t kUp = 1;
    static constexpr std::uint32_t kFirstExtra = 2;

    struct Stored {
        double x, y, z;
        std::uint32_t direction;
    };
    struct Extra {
        double w, dx, dy, dz, dw;
    };
    // A vector of fixed blocks; appending never moves what is there.
    template <typename T> class Blocks {
    public:
        T& operator[](std::size_t i) { return blocks_[i >> kShift][i & kMask]; }
        const T& operator[](std::size_t i) const { return blocks_[i >> kShift][i & kMask]; }
        void append(std::size_t size, const T& value)
        {
            if ((size & kMask) == 0 && (size >> kShift) == blocks_.size())
                blocks_.push_back(std::make_unique_for_overwrite<T[]>(kSize));
            (*this)[size] = value;
        }
        void clear()
        {
            blocks_.clear();
            blocks_.shrink_to_fit();
        }

    private:
        static constexpr std::size_t kShift = 13;
        static constexpr std::size_t kSize = std::size_t{1} << kShift;
        static constexpr std::size_t kMask = kSize - 1;
        std::vector<std::unique_ptr<T[]>> blocks_;
    };

    std::uint32_t directionOf(const OutlineVertex& record);

    Blocks<Stored> records_;
    Blocks<Extra> extras_;
    std::size_t size_ = 0;
    std::size_t extraCount_ = 0;
};
