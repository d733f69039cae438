/*
 * Turns a plan check into indented JSON and runs the --check-plan mode, which loads the layout,
 * checks it against the command line's limits and prints the text on standard output.
 * planCheckText builds one object holding the layout's name, the unit, the limits, one entry per
 * problem and the summary, and the helpers in the unnamed namespace each convert one of those
 * parts. When centimetres are asked for, lengths are multiplied by 2.54, while grades, degrees and
 * other figures stay as they are. Every number goes through figure, which rounds it and turns a
 * value that is not finite into null.
 */
#include "check_plan.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "base/scale_profile.h"
#include "base/xbase.h"
#include "check/plan_check.h"
#include "doc/document.h"

using Json = nlohmann::ordered_json;

namespace {

// Figures to a ten-thousandth; what is not finite (nothing was found) as null.
Json figure(double value)
{
    // JSON has no infinity or NaN, so such values become null rather than a number.
    if (!std::isfinite(value))
        return nullptr;
    // Rounds to four decimals: 3.14159265 becomes 31415.9265, rounds to 31416 and comes back as
    // 3.1416.
    return std::round(value * 1e4) / 1e4;
}

Json itemName(int number)
{
    // Item number 0 is written as null, any other number as its title.
    return number ? Json(itemTitle(number)) : Json(nullptr);
}

Json itemNames(const std::vector<int>& numbers)
{
    Json list = Json::array();
    for (int n : numbers)
        list.push_back(itemTitle(n));
    return list;
}

const char* unitName(ValueUnit unit, bool centimetres)
{
    switch (unit) {
    case ValueUnit::Percent:
        return "%";
    case ValueUnit::Degrees:
        return "deg";
    default:
        return centimetres ? "cm" : "in";
    }
}

Json problem(const PlanProblem& p, double scale, bool centimetres)
{
    const ValueUnit unit = valueUnitOf(p.kind);
    // Only values whose unit is a length are scaled. A 3 percent grade stays 3, while a 1.5 inch
    // gap becomes 3.81 in centimetres.
    const double f = unit == ValueUnit::Length ? scale : 1.0;
    Json j = {{"kind", kindName(p.kind)},
              {"items", itemNames(p.items)},
              {"where",
               {{"x", figure(p.where.x * scale)},
                {"y", figure(p.where.y * scale)},
                {"z", figure(p.where.z * scale)}}},
              {"value", figure(p.value * f)},
              {"limit", figure(p.limit * f)},
              {"unit", unitName(unit, centimetres)}};
    // Only grade problems carry a length, which is the distance the grade runs, scaled like the
    // position.
    if (p.kind == ProblemKind::Grade)
        j["length"] = figure(p.length * scale);
    return j;
}

Json summary(const PlanSummary& s, double scale)
{
    Json counts = Json::object();
    // Every index below problemKindCount is cast to a kind, so each kind gets a count under its
    // name, zero included.
    for (std::size_t k = 0; k < problemKindCount; ++k)
        counts[kindName(static_cast<ProblemKind>(k))] = s.counts[k];
    Json clearanceItems = Json::array();
    // Items are listed only when a clearance was found. When both recorded items are the same, its
    // title is listed once.
    if (std::isfinite(s.smallestClearance)) {
        clearanceItems.push_back(itemTitle(s.smallestClearanceItems[0]));
        if (s.smallestClearanceItems[1] != s.smallestClearanceItems[0])
            clearanceItems.push_back(itemTitle(s.smallestClearanceItems[1]));
    }
    return {{"steepestGrade", figure(s.steepestGrade)},
            {"steepestGradeItem", itemName(s.steepestItem)},
            {"tightestRadius", figure(s.tightestRadius * scale)},
            {"tightestRadiusItem", itemName(s.tightestItem)},
            {"smallestClearance", figure(s.smallestClearance * scale)},
            {"smallestClearanceItems", clearanceItems},
            {"unknownHeightEnds", s.unknownHeightEnds},
            {"counts", counts}};
}

Json limitsOf(const CheckLimits& l, double scale)
{
    // A negative clearance is written as that text, not a number. A minimum radius of 0 or below
    // is written as null, meaning no radius limit.
    return {{"clearance", l.clearance >= 0.0 ? figure(l.clearance * scale) : Json("22 scale feet")},
            {"deck", figure(l.deck * scale)},
            {"maxGrade", figure(l.maxGrade)},
            {"gradeChange", figure(l.gradeChange)},
            {"gap", figure(l.gap * scale)},
            {"kink", figure(l.kink)},
            {"minRadius", l.minRadius > 0.0 ? figure(l.minRadius * scale) : Json(nullptr)}};
}

} // namespace

std::string planCheckText(const PlanCheck& result, const CheckLimits& limits, const std::string& layout,
                          bool centimetres)
{
    // 2.54 centimetres to the inch. With inches the factor is 1 and lengths pass unchanged.
    const double scale = centimetres ? 2.54 : 1.0;
    Json problems = Json::array();
    for (const PlanProblem& p : result.problems)
        problems.push_back(problem(p, scale, centimetres));
    const Json doc = {{"layout", layout},
                      {"units", centimetres ? "cm" : "in"},
                      {"limits", limitsOf(limits, scale)},
                      {"problems", problems},
                      {"summary", summary(result.summary, scale)}};
    // Two-space indent, non-ASCII text kept as it is, and invalid UTF-8 in names replaced instead
    // of throwing during the dump.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

int runCheckPlan(const CommandLine& c)
{
    CRavloViewerDoc doc(programFolder());
    // Exit status 2 when the layout cannot be read, before any JSON is printed.
    if (!doc.onOpenDocument(c.layout)) {
        std::cerr << "ravloviewer: cannot open layout file " << c.layout << "\n";
        return 2;
    }
    const PlanCheck result = checkPlan(doc.tables, c.limits);
    std::cout << planCheckText(result, c.limits, c.layout, !c.inches);
    // Exit status 1 when at least one problem was found, even though the JSON is printed in both
    // cases.
    return result.problems.empty() ? 0 : 1;
}
