#pragma once

#include <string>

// A synthetic layout of the given number of track items: straight track and
// (every third item within a row) curves, laid out row by row in a square
// around the origin and joined end to end into one network, with every
// hundredth end given a height, on two layers, plus a few ignored records.
std::string generateLayout(int items, int seed);

// Writes generateLayout(items, seed) to a file in the temporary folder and
// returns its path.
std::string writeGeneratedLayout(int items, int seed);

// A layout like the largest ones users draw: about 700 track items
// (straights, curves and sectional track) in one network, 650 structures and
// 1,600 drawings holding about 60,000 line primitives between them (thin
// lines mostly, some wide lines and benchwork, arcs, polylines and texts),
// on five layers; about 3.8 MB of text.
std::string generateLargeLayout(int seed);

// Writes generateLargeLayout(seed) to a file in the temporary folder and
// returns its path.
std::string writeLargeLayout(int seed);
