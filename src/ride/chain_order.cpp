/*
 * Orders ride pieces greedily by plan distance, ignoring height. Each step takes the unused piece
 * whose start or end lies nearest the current point, reverses it when its end was the nearer one,
 * and moves the current point to the new end of the chain.
 */
#include "ride/chain_order.h"

#include <cmath>

double planDistance(const Point3& a, const Point3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::vector<RidePiece> orderChain(const std::vector<RidePiece>& pieces, const Point3& start)
{
    std::vector<RidePiece> chain;
    std::vector<bool> used(pieces.size(), false);
    Point3 at = start;
    for (std::size_t step = 0; step < pieces.size(); ++step) {
        std::size_t best = pieces.size();
        bool flip = false;
        double nearest = 0.0;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (used[i])
                continue;
            const double ds = planDistance(at, pieces[i].start()), de = planDistance(at, pieces[i].end());
            // Only strictly nearer ends replace the choice, so ties go to the earlier piece and,
            // within a piece, to its start.
            if (best == pieces.size() || ds < nearest)
                best = i, flip = false, nearest = ds;
            if (de < nearest)
                best = i, flip = true, nearest = de;
        }
        used[best] = true;
        chain.push_back(flip ? pieces[best].reversed() : pieces[best]);
        at = chain.back().end();
    }
    return chain;
}
