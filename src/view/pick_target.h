#pragma once

#include <cstdint>

// A few pixels of unsigned integers with depth: what the picking pass draws
// into. Made on the current context at the first use; lives with it.
class PickTarget {
public:
    static constexpr int kSize = 2;

    PickTarget() = default;
    PickTarget(const PickTarget&) = delete;
    PickTarget& operator=(const PickTarget&) = delete;

    // Binds the target, cleared to 0 and the far depth, with its viewport;
    // false when the context cannot make it. Remembers the framebuffer and
    // viewport it replaced.
    bool begin();
    // The number drawn nearest the eye over the target, 0 when none; gives
    // the framebuffer and viewport back.
    std::uint32_t finish();

private:
    unsigned framebuffer = 0, numbers = 0, depth = 0;
    bool failed = false;
    int previousDraw = 0, previousRead = 0;
    int previousViewport[4] = {};
};
