#include "check/plan_problem.h"

// Returns an empty string for a value outside the listed kinds.
const char* kindName(ProblemKind kind)
{
    switch (kind) {
    case ProblemKind::Clearance:
        return "clearance";
    case ProblemKind::SameHeight:
        return "same-height";
    case ProblemKind::Grade:
        return "grade";
    case ProblemKind::GradeChange:
        return "grade-change";
    case ProblemKind::Gap:
        return "gap";
    case ProblemKind::Kink:
        return "kink";
    case ProblemKind::TightCurve:
        return "tight-curve";
    }
    return "";
}

// Grade kinds are in percent and kinks in degrees. Every other kind, such as clearances, gaps and
// curve radii, is a length.
ValueUnit valueUnitOf(ProblemKind kind)
{
    switch (kind) {
    case ProblemKind::Grade:
    case ProblemKind::GradeChange:
        return ValueUnit::Percent;
    case ProblemKind::Kink:
        return ValueUnit::Degrees;
    default:
        return ValueUnit::Length;
    }
}
