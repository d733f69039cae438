#pragma once

// Keeps the heap from holding on to what a closed or reloaded layout freed.
//
// glibc raises its threshold for serving large blocks from their own
// mappings each time such a block is freed, so after the first reload the
// next layout's big tables come from the heap and stay there when freed:
// every live reload then grows the process. Fixing the threshold keeps big
// blocks in mappings of their own, which go back to the system when freed.
// Call once at the start of a program that reloads layouts.
void returnLargeBlocksWhenFreed();

// Gives the free memory at the top of the heap and in free pages back to the
// system; called after a layout has been replaced.
void returnFreedMemory();
