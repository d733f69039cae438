#pragma once

#include <string>

#include "check/plan_problem.h"
#include "command_line.h"

// --check-plan: loads the layout, checks the plan and prints the problems and
// the summary as JSON. Exit 0 without problems, 1 with some, 2 when the
// layout cannot be read.
int runCheckPlan(const CommandLine& c);

// The JSON text of a plan check, lengths in centimetres or inches.
std::string planCheckText(const PlanCheck& result, const CheckLimits& limits, const std::string& layout,
                          bool centimetres);
