/*
 * A compact table of vertex records. push_back stores each position with a direction note chosen
 * by directionOf, and operator[] rebuilds the full record from the note. Copying goes record by
 * record through push_back, so the copy rebuilds its side table.
 */
#include "mesh/outline_vertex.h"

#include <cstring>
#include <stdexcept>

OutlineVertices::OutlineVertices(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        push_back({});
}

OutlineVertices::OutlineVertices(std::initializer_list<OutlineVertex> records)
{
    for (const OutlineVertex& r : records)
        push_back(r);
}

OutlineVertices::OutlineVertices(const OutlineVertices& other)
{
    *this = other;
}

OutlineVertices& OutlineVertices::operator=(const OutlineVertices& other)
{
    if (this == &other)
        return *this;
    clear();
    // Records are pushed one by one, so the notes and the side table are rebuilt rather than
    // copied as blocks.
    for (std::size_t i = 0; i < other.size(); ++i)
        push_back(other[i]);
    return *this;
}

void OutlineVertices::clear()
{
    records_.clear();
    extras_.clear();
    size_ = 0;
    extraCount_ = 0;
}

namespace {

// Bit for bit, so that -0 and NaN directions come back exactly as given.
bool same(const double (&a)[5], const double (&b)[5])
{
    return std::memcmp(a, b, sizeof a) == 0;
}

} // namespace

std::uint32_t OutlineVertices::directionOf(const OutlineVertex& r)
{
    const double wanted[5] = {r.w, r.dx, r.dy, r.dz, r.dw};
    // w is compared too, so a roof or upward direction with w other than 1 goes to the side table.
    static constexpr double roofDown[5] = {1, 0, 0, -1, 0};
    static constexpr double up[5] = {1, 0, 0, 1, 0};
    if (same(wanted, roofDown))
        return kRoofDown;
    if (same(wanted, up))
        return kUp;
    // Only the most recent extra is compared, so a run of records with equal directions shares one
    // entry, but a direction that returns after a different one gets a new entry.
    if (extraCount_ > 0) {
        const Extra& last = extras_[extraCount_ - 1];
        const double held[5] = {last.w, last.dx, last.dy, last.dz, last.dw};
        if (same(wanted, held))
            return static_cast<std::uint32_t>(kFirstExtra + extraCount_ - 1);
    }
    // The entry is appended at extraCount_, and only then is the count raised for the returned
    // note.
    extras_.append(extraCount_, {r.w, r.dx, r.dy, r.dz, r.dw});
    return static_cast<std::uint32_t>(kFirstExtra + extraCount_++);
}

void OutlineVertices::push_back(const OutlineVertex& record)
{
    const std::uint32_t direction = directionOf(record);
    records_.append(size_, {record.x, record.y, record.z, direction});
    ++size_;
}

OutlineVertex OutlineVertices::operator[](std::size_t i) const
{
    const Stored& s = records_[i];
    OutlineVertex r;
    r.x = s.x;
    r.y = s.y;
    r.z = s.z;
    // Named directions rebuild w = 1 and dx = dy = dw = 0 from the defaults of OutlineVertex.
    if (s.direction == kRoofDown) {
        r.dz = -1;
    } else if (s.direction == kUp) {
        r.dz = 1;
    } else {
        const Extra& e = extras_[s.direction - kFirstExtra];
        r.w = e.w;
        r.dx = e.dx;
        r.dy = e.dy;
        r.dz = e.dz;
        r.dw = e.dw;
    }
    return r;
}

OutlineVertex OutlineVertices::at(std::size_t i) const
{
    if (i >= size_)
        throw std::out_of_range("outline vertex index out of range");
    return (*this)[i];
}
