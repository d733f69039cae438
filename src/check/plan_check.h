#pragma once

#include "check/check_limits.h"
#include "check/plan_problem.h"

struct LayoutTables;

// Checks a loaded layout (heights solved, geometry built) against the limits:
// clearances and track through track, grades, changes of grade, gaps, kinks
// and tight curves, with the plan's figures. Problems come grouped by kind,
// in the order of their first item.
PlanCheck checkPlan(const LayoutTables& tables, const CheckLimits& limits);
