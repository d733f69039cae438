#pragma once

#include <string>

// The limits the plan check holds the layout to. Lengths are inches, grades
// percent, angles degrees. A clearance below zero means "22 prototype feet in
// each item's scale"; a minimum radius of zero means no limit.
struct CheckLimits {
    double clearance = -1.0;
    double deck = 1.0;
    double maxGrade = 3.0;
    double gradeChange = 2.0;
    double gap = 0.5;
    double gapAngle = 15.0;
    double kink = 1.0;
    double minRadius = 0.0;
    // Two crossing tracks closer in height than this run through each other.
    double sameHeight = 0.05;

    // The clearance asked of track of a scale: the given one, or 22 feet
    // divided by the scale's ratio.
    double clearanceFor(const std::string& scale) const;
};

// 22 prototype feet in a model scale, in inches.
double defaultClearance(const std::string& scale);
