/*
 * Picks the clearance for a scale: either the one given, or 22 prototype feet scaled down by the
 * ratio.
 */
#include "check/check_limits.h"

#include "ride/eye_height.h"

double defaultClearance(const std::string& scale)
{
    // 22 feet is 264 inches.
    constexpr double prototypeInches = 22.0 * 12.0;
    return prototypeInches / scaleRatio(scale);
}

double CheckLimits::clearanceFor(const std::string& scale) const
{
    return clearance >= 0.0 ? clearance : defaultClearance(scale);
}
