#pragma once

#include <vector>

#include "ride/ride_piece.h"

// Lays loose pieces into one chain, starting at the given point: each step
// takes the unused piece with an end nearest (in plan) to where the chain has
// got to, turned so that it runs away from there.
std::vector<RidePiece> orderChain(const std::vector<RidePiece>& pieces, const Point3& start);

// The plan distance between two points.
double planDistance(const Point3& a, const Point3& b);
