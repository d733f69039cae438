#include "mesh/outline_vertex.h"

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
    for (std::size_t i = 0; i < other.size(); ++i)
        push_back(other[i]);
    return *this;
}

void OutlineVertices::clear()
{
    blocks_.clear();
    blocks_.shrink_to_fit();
    size_ = 0;
}

void OutlineVertices::push_back(const OutlineVertex& record)
{
    if ((size_ & kBlockMask) == 0 && (size_ >> kBlockShift) == blocks_.size())
        blocks_.push_back(std::make_unique<OutlineVertex[]>(kBlockSize));
    (*this)[size_] = record;
    ++size_;
}

const OutlineVertex& OutlineVertices::at(std::size_t i) const
{
    if (i >= size_)
        throw std::out_of_range("outline vertex index out of range");
    return (*this)[i];
}
