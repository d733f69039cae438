/*
 * Drops the points that keptByDouglasPeucker leaves out. An outline of three points or fewer, or a
 * tolerance that is not above zero (including NaN), comes back unchanged.
 */
#include "mesh/outline_simplify.h"

std::vector<OutlineVertex> simplifyOutline(const std::vector<OutlineVertex>& outline, double tolerance)
{
    if (outline.size() <= 3 || !(tolerance > 0))
        return outline;
    const std::vector<char> kept = keptByDouglasPeucker(outline, tolerance);
    std::vector<OutlineVertex> simpler;
    for (std::size_t i = 0; i < outline.size(); ++i)
        if (kept[i])
            simpler.push_back(outline[i]);
    return simpler.size() >= 3 ? simpler : outline;
}
