#include <gtest/gtest.h>

#include "ride/eye_height.h"

namespace {

struct ScaleCase {
    const char* name;
    double ratio;
};

// Ratios of the scale names, narrow-gauge names with their base scale, and
// names that are no scale riding as HO.
const ScaleCase scaleCases[] = {
    {"Z", 220.0},    {"N", 160.0},    {"TT", 120.0},  {"HO", 87.1},   {"OO", 76.2},  {"S", 64.0},
    {"O", 48.0},     {"G", 22.5},     {"HOn3", 87.1}, {"On30", 48.0}, {"Sn3", 64.0}, {"Nn3", 160.0},
    {"HOn30", 87.1}, {"HOm", 87.1},   {"H0", 87.1},   {"ho", 87.1},   {"On3", 48.0}, {"TTn3", 120.0},
    {"Gn15", 22.5},  {"Scale", 87.1}, {"Ox", 87.1},   {"", 87.1},     {"N3", 87.1},  {"Large", 87.1},
};

class EyeHeightTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(EyeHeightTest, FigureOfOneAndThreeQuarterMetresInTheScale)
{
    const ScaleCase c = GetParam();
    EXPECT_DOUBLE_EQ(scaleRatio(c.name), c.ratio) << c.name;
    // 1750 mm in the model, in inches.
    EXPECT_NEAR(eyeHeight(c.name), 1750.0 / c.ratio / 25.4, 1e-12) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Scales, EyeHeightTest, ::testing::ValuesIn(scaleCases));

TEST(EyeHeight, WorkedValues)
{
    // HO: 1750 / 87.1 = 20.09 mm; N: 10.94 mm; G: 77.78 mm.
    EXPECT_NEAR(eyeHeight("HO") * 25.4, 20.092, 0.001);
    EXPECT_NEAR(eyeHeight("N") * 25.4, 10.9375, 1e-9);
    EXPECT_NEAR(eyeHeight("G") * 25.4, 77.778, 0.001);
}

TEST(ScaleSpeed, KilometresPerHourInTheModel)
{
    // 36 km/h = 10 m/s; in HO 10 / 87.1 m/s = 114.8 mm/s = 4.52 in/s.
    EXPECT_NEAR(modelInchesPerSecond(36.0, 87.1), 10000.0 / 87.1 / 25.4, 1e-9);
    EXPECT_DOUBLE_EQ(modelInchesPerSecond(0.0, 160.0), 0.0);
    EXPECT_LT(modelInchesPerSecond(-20.0, 160.0), 0.0);
}

} // namespace
