#include "mesh/zclipper.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <vector>

#include "mesh/edge_index.h"

namespace {

// The plan points of the paths, into paths whose room is reused.
void toClipper(const ZPaths& paths, ClipperLib::Paths& out)
{
    out.resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        out[i].clear();
        out[i].reserve(paths[i].size());
        for (const ZPoint& p : paths[i])
            out[i].emplace_back(p.X, p.Y);
    }
}

struct PlanKey {
    std::int64_t x, y;
    bool operator==(const PlanKey&) const = default;
    bool operator<(const PlanKey& o) const { return x != o.x ? x < o.x : y < o.y; }
};

// The index of the first input vertex at each plan position: a sorted flat
// table (one allocation per clip rather than one per vertex).
class ZByPosition {
public:
    void add(const ZPaths& paths)
    {
        for (const ZPath& path : paths)
            for (const ZPoint& p : path)
                entries.push_back({PlanKey{p.X, p.Y}, p.Z});
    }
    // Sorts by position; among equal positions the first added stays first.
    void build()
    {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    const std::int64_t* find(const PlanKey& key) const
    {
        const auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                         [](const Entry& e, const PlanKey& k) { return e.key < k; });
        return it != entries.end() && it->key == key ? &it->z : nullptr;
    }
    void reserve(std::size_t n) { entries.reserve(n); }
    void clear() { entries.clear(); }

private:
    struct Entry {
        PlanKey key;
        std::int64_t z;
    };
    std::vector<Entry> entries;
};

std::size_t pointCount(const ZPaths& paths)
{
    std::size_t n = 0;
    for (const ZPath& path : paths)
        n += path.size();
    return n;
}

} // namespace

ZPaths clipZPaths(const ZPaths& subject, const ZPaths& clip, ZClipOperation operation,
                  const ZFillFunction& fill)
{
    // A layout clips hundreds of thousands of small sets: the clipper and the
    // buffers keep their room from one call to the next on each thread.
    thread_local ClipperLib::Clipper clipper;
    thread_local ClipperLib::Paths subjectPlan, clipPlan;
    thread_local ZByPosition zAt;
    clipper.Clear();
    toClipper(subject, subjectPlan);
    toClipper(clip, clipPlan);
    clipper.AddPaths(subjectPlan, ClipperLib::ptSubject, true);
    clipper.AddPaths(clipPlan, ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    clipper.Execute(operation == ZClipOperation::Union ? ClipperLib::ctUnion : ClipperLib::ctDifference,
                    solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    clipper.Clear();

    zAt.clear();
    zAt.reserve(pointCount(subject) + pointCount(clip));
    zAt.add(subject);
    zAt.add(clip);
    zAt.build();
    thread_local EdgeIndex edges; // built on the first new intersection point
    edges.clear();
    bool edgesBuilt = false;

    ZPaths result(solution.size());
    for (std::size_t i = 0; i < solution.size(); ++i) {
        result[i].reserve(solution[i].size());
        for (const ClipperLib::IntPoint& q : solution[i]) {
            ZPoint pt{q.X, q.Y, 0};
            if (const std::int64_t* found = zAt.find(PlanKey{q.X, q.Y})) {
                pt.Z = *found;
            } else {
                if (!edgesBuilt) {
                    edges.addPaths(subject);
                    edges.addPaths(clip);
                    edges.build();
                    edgesBuilt = true;
                }
                EdgeIndex::Edge e1, e2;
                if (edges.crossingAt(pt, e1, e2))
                    fill(e1.a, e1.b, e2.a, e2.b, pt);
            }
            result[i].push_back(pt);
        }
    }
    return result;
}
