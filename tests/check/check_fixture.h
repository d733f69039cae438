#pragma once

// Small layouts for the plan check, loaded through the document as opening a
// file does, and helpers that write their records.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/temp_layout.h"
#include "check/plan_check.h"
#include "doc/document.h"

struct CheckLayout {
    explicit CheckLayout(const std::string& records)
        : file("LAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n" + records)
    {
        opened = doc.onOpenDocument(file.path());
    }

    PlanCheck check(const CheckLimits& limits = {}) const { return checkPlan(doc.tables, limits); }

    TempLayout file;
    CRavloViewerDoc doc{""};
    bool opened = false;
};

// An end line at a height: "T" joined to `joined`, or "E" (open) when joined
// is 0.
inline std::string endLine(int joined, double x, double y, double angle, double z)
{
    char buf[160];
    if (joined)
        std::snprintf(buf, sizeof buf, "T %d %.6f %.6f %.6f 9 0 0 %.6f\n", joined, x, y, angle, z);
    else
        std::snprintf(buf, sizeof buf, "E %.6f %.6f %.6f 9 0 0 %.6f\n", x, y, angle, z);
    return buf;
}

// A straight from (x0, y0, z0) to (x1, y1, z1) in a scale, its ends joined
// to the given items (0: open).
inline std::string straight(int number, const char* scale, double x0, double y0, double z0, int joined0,
                            double x1, double y1, double z1, int joined1)
{
    const double dx = x1 - x0, dy = y1 - y0;
    const double heading = std::atan2(dx, dy) * 180.0 / 3.14159265358979323846;
    return "STRAIGHT " + std::to_string(number) + " 0 0 0 0 " + scale + " 1\n" +
           endLine(joined0, x0, y0, heading + 180.0, z0) + endLine(joined1, x1, y1, heading, z1) + "END\n";
}

// The problems of one kind (pointers into `c`, which must outlive them).
inline std::vector<const PlanProblem*> problemsOf(const PlanCheck& c, ProblemKind kind)
{
    std::vector<const PlanProblem*> out;
    for (const PlanProblem& p : c.problems)
        if (p.kind == kind)
            out.push_back(&p);
    return out;
}
inline std::vector<const PlanProblem*> problemsOf(PlanCheck&&, ProblemKind) = delete;

inline std::size_t countOf(const PlanCheck& c, ProblemKind kind)
{
    return static_cast<std::size_t>(std::count_if(c.problems.begin(), c.problems.end(),
                                                  [&](const PlanProblem& p) { return p.kind == kind; }));
}
