/*
 * Checks CDescribe, a dialog model that lays out rows and point edit fields by pixel position and
 * reads typed values back. Each row adder takes a top position and returns the next one.
 * addPointEdits gives each point three fields with ids from 100 upward, and only the height field
 * is enabled. show hands the dialog to a DescribeHost and reads heights and the base value back
 * only when the host answers OK. ScriptedHost plays the user by running an action on the open
 * dialog. Shown values add pointOffset and are scaled by 2.54 when centimetres is set, and reading
 * back undoes both steps.
 */
#include "base/describe.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A host that lets the test play the user: it runs an action on the open
// model and answers OK or Cancel.
class ScriptedHost : public DescribeHost {
public:
    ScriptedHost(bool ok, std::function<void(CDescribe&)> action) : ok(ok), action(std::move(action)) {}
    bool showModal(CDescribe& dialog) override
    {
        // shown counts the calls to showModal, so a test can check that the modal ran exactly
        // once.
        ++shown;
        if (action)
            action(dialog);
        // true stands for OK and false for Cancel. show passes this answer on as its own result.
        return ok;
    }
    bool ok;
    std::function<void(CDescribe&)> action;
    int shown = 0;
};

// Each adder returns its top plus 30, whatever the row kind. The integer row placed at 22 returns
// 52. Widths default to 100 for integer and number rows, 200 for point rows and 500 for message
// rows. Message rows are kind 1 and the others are kind 2.
TEST(Describe, RowOperationsReturnNextPositionAndFillRows)
{
    CDescribe d;
    int top = d.addTextRow(0, "Layer:", "L1 main", 300);
    EXPECT_EQ(top, 30);
    // The top handed in need not be the value the previous call returned; the row is stored at
    // whatever top it is given.
    top = d.addIntegerRow(top - 8, "Count:", -42);
    EXPECT_EQ(top, 52);
    top = d.addNumberRow(top, "Length:", 2.54);
    EXPECT_EQ(top, 82);
    top = d.addPointRow(top, "Start:", 1.0, -2.5, 1234.5);
    EXPECT_EQ(top, 112);
    top = d.addMessageRow(top, "Item 3: Zero length track found ");
    EXPECT_EQ(top, 142);

    ASSERT_EQ(d.rows.size(), 5u);
    const struct {
        int kind, top;
        const char* label;
        const char* value;
        int width;
    } expected[] = {
        {2, 0, "Layer:", "L1 main", 300},
        {2, 22, "Count:", "-42", 100},
        {2, 52, "Length:", "2.54", 100},
        {2, 82, "Start:", "(1.00 , -2.50 , 1234.50)", 200},
        {1, 112, "Item 3: Zero length track found ", "", 500},
    };
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.rows[i].kind, expected[i].kind);
        EXPECT_EQ(d.rows[i].top, expected[i].top);
        EXPECT_EQ(d.rows[i].label, expected[i].label);
        EXPECT_EQ(d.rows[i].value, expected[i].value);
        EXPECT_EQ(d.rows[i].width, expected[i].width);
    }
    d.open();
    // After the last row returned 142, the opened dialog is 182 high, 40 more than that.
    EXPECT_EQ(d.dialogHeight(), 182);
}

TEST(Describe, EmptyDialogIsSeventyPixelsHigh)
{
    CDescribe d;
    d.open();
    EXPECT_EQ(d.dialogHeight(), 70);
}

TEST(Describe, NumberTexts)
{
    // Every value is printed as fixed-point with two decimals and never in exponent form. 0.005001
    // rounds up to 0.01 and 0.004999 rounds down to 0.00.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.54, "2.54"},
        {1234.5, "1234.50"},
        {0.0, "0.00"},
        {-1.0, "-1.00"},
        {-2.5, "-2.50"},
        {0.005001, "0.01"},
        {0.004999, "0.00"},
        {1.999, "2.00"},
        {-1.999, "-2.00"},
        // A negative value too small to show keeps its sign.
        {-0.004, "-0.00"},
        {-0.0, "-0.00"},
        {1e7, "10000000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDescribe::formatNumber(c.value), c.text) << c.value;
}

TEST(Describe, IntegerRowsShowSignAndDigits)
{
    CDescribe d;
    d.addIntegerRow(0, "a", -7);
    d.addIntegerRow(30, "b", 0);
    d.addIntegerRow(60, "c", 2147483647);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    d.addIntegerRow(90, "d", -2147483647 - 1);
    EXPECT_EQ(d.rows[0].value, "-7");
    EXPECT_EQ(d.rows[1].value, "0");
    EXPECT_EQ(d.rows[2].value, "2147483647");
    EXPECT_EQ(d.rows[3].value, "-2147483648");
}

// Two points placed at 60 return 120, which is 30 per point. Ids run point by point and then
// column by column, so 105 is the z of the second point. Its rect is {300, 102, 395, 122}: left
// 100 + 100 * column, top t + 12. pointLabel gives (id - 100) / 3 + 1, so ids 103 to 105 all name
// point 2.
TEST(Describe, PointEditsIdsRectsLabelsAndHeight)
{
    std::vector<Point3> points{{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}};
    CDescribe d;
    EXPECT_EQ(d.addPointEdits(60, points), 120);
    ASSERT_EQ(d.pointEdits.size(), 6u);
    int id = 100;
    for (const auto& [key, edit] : d.pointEdits) {
        EXPECT_EQ(key, id);
        const int k = (id - 100) / 3;
        const int column = (id - 100) % 3;
        const int t = 60 + 30 * k;
        EXPECT_EQ(edit.point, &points[k]);
        EXPECT_EQ(edit.column, column);
        EXPECT_EQ(edit.rect, (EditRect{100 + 100 * column, t + 12, 195 + 100 * column, t + 32}));
        EXPECT_EQ(edit.enabled, column == 2);
        ++id;
    }
    EXPECT_EQ(CDescribe::pointLabel(100), "point 1");
    EXPECT_EQ(CDescribe::pointLabel(103), "point 2");
    EXPECT_EQ(CDescribe::pointLabel(105), "point 2");
    d.open();
    EXPECT_EQ(d.dialogHeight(), 60 + 30 + 34 + 70);
}

TEST(Describe, PointFieldTextsUseOffsetAndUnit)
{
    std::vector<Point3> points{{1.0, -2.0, 1.0}};
    CDescribe d;
    d.pointOffset = {10.0, 0.5, 0.25};
    d.addPointEdits(0, points);
    d.open();
    EXPECT_EQ(d.fieldText(100), "27.94"); // (10 + 1) * 2.54
    EXPECT_EQ(d.fieldText(101), "-3.81"); // (0.5 - 2) * 2.54
    EXPECT_EQ(d.fieldText(102), "3.17");  // 1.25 * 2.54 = 3.175, just below in binary
    EXPECT_EQ(d.unitText(), "[cm]");

    // open() runs again after the unit changes, and the same fields then show inches without the
    // 2.54 factor.
    d.centimetres = false;
    d.open();
    EXPECT_EQ(d.fieldText(100), "11.00");
    EXPECT_EQ(d.fieldText(101), "-1.50");
    EXPECT_EQ(d.fieldText(102), "1.25");
    EXPECT_EQ(d.unitText(), "[inch]");
}

// Only field 102, the height, is read back. 5.08 cm divided by 2.54 stores 2 inches, and the 99
// typed into x is ignored.
TEST(Describe, CentimetreHeightTypedAndReadBack)
{
    std::vector<Point3> points{{3.0, 4.0, 1.0}};
    CDescribe d;
    d.addPointEdits(0, points);
    ScriptedHost host(true, [](CDescribe& dialog) {
        EXPECT_EQ(dialog.fieldText(102), "2.54");
        dialog.setFieldText(102, "5.08");
        dialog.setFieldText(100, "99"); // x is not read back
    });
    EXPECT_TRUE(d.show(host));
    EXPECT_EQ(host.shown, 1);
    EXPECT_DOUBLE_EQ(points[0].z, 2.0);
    EXPECT_EQ(points[0].x, 3.0);
    EXPECT_EQ(points[0].y, 4.0);
}

// In inches the field shows z plus offset.z, so 1.0 + 0.5 gives "1.50". Typing 4 stores 4 - 0.5 =
// 3.5.
TEST(Describe, ReadBackSubtractsHeightOffset)
{
    std::vector<Point3> points{{0.0, 0.0, 1.0}};
    CDescribe d;
    d.centimetres = false;
    d.pointOffset = {5.0, 5.0, 0.5};
    d.addPointEdits(0, points);
    ScriptedHost host(true, [](CDescribe& dialog) {
        EXPECT_EQ(dialog.fieldText(102), "1.50");
        dialog.setFieldText(102, "4");
    });
    EXPECT_TRUE(d.show(host));
    EXPECT_DOUBLE_EQ(points[0].z, 3.5);
}

// Text that starts with a digit or '-' is read as its longest decimal prefix, and a lone sign with
// no digits reads as 0. An empty text, a leading blank, '+', a leading '.', a non-number or a
// value beyond double range leaves z unchanged.
TEST(Describe, TypedTextRules)
{
    const double unchanged = 7.25;
    const struct {
        const char* text;
        double z; // inches, with the dialog in inches
    } cases[] = {
        {"3", 3.0},        {"-", 0.0},        {"-.", 0.0},        {"-abc", 0.0},        {"-1.5", -1.5},
        {"2.5cm", 2.5},    {"1e2", 100.0},    {"1.5E-1x", 0.15},  {"2e", 2.0},          {"2e+", 2.0},
        {"4.", 4.0},       {"-.5", -0.5},     {"0x10", 0.0},      {"", unchanged},      {" 3", unchanged},
        {"+3", unchanged}, {".5", unchanged}, {"abc", unchanged}, {"1e999", unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Point3> points{{0.0, 0.0, unchanged}};
        CDescribe d;
        d.centimetres = false;
        d.addPointEdits(0, points);
        ScriptedHost host(true, [&](CDescribe& dialog) { dialog.setFieldText(102, c.text); });
        EXPECT_TRUE(d.show(host));
        EXPECT_DOUBLE_EQ(points[0].z, c.z);
    }
}

// When the host answers Cancel, show returns false and neither the point nor baseValue takes the
// typed text.
TEST(Describe, CancelReadsNothing)
{
    std::vector<Point3> points{{0.0, 0.0, 1.0}};
    CDescribe d;
    d.setBaseOption(true, 2.0);
    d.addPointEdits(30, points);
    ScriptedHost host(false, [](CDescribe& dialog) {
        dialog.setFieldText(102, "9");
        dialog.setFieldText(CDescribe::BaseFieldId, "9");
    });
    EXPECT_FALSE(d.show(host));
    EXPECT_EQ(points[0].z, 1.0);
    EXPECT_EQ(d.baseValue, 2.0);
}

// setBaseOption(false, 1.0) returns the next top, 30. While the option is unchecked, baseOption
// returns false and leaves its argument alone. The base field shows 1 inch as 2.54 cm, and 7.62 cm
// reads back as 3.0.
TEST(Describe, BaseOptionAndReadBack)
{
    CDescribe d;
    EXPECT_EQ(d.setBaseOption(false, 1.0), 30);
    EXPECT_TRUE(d.offerBase);
    double base = -5.0;
    EXPECT_FALSE(d.baseOption(base));
    EXPECT_EQ(base, -5.0);

    ScriptedHost host(true, [](CDescribe& dialog) {
        EXPECT_EQ(dialog.fieldText(CDescribe::BaseFieldId), "2.54");
        EXPECT_FALSE(dialog.baseFieldShown());
        dialog.toggleBase();
        EXPECT_TRUE(dialog.baseFieldShown());
        dialog.setFieldText(CDescribe::BaseFieldId, "7.62");
    });
    EXPECT_TRUE(d.show(host));
    EXPECT_TRUE(d.baseOption(base));
    EXPECT_DOUBLE_EQ(base, 3.0);
}

// The option starts checked, but toggling it off before OK means the typed 4 is never read.
TEST(Describe, BaseValueNotReadWhenUnchecked)
{
    CDescribe d;
    d.centimetres = false;
    d.setBaseOption(true, 1.0);
    ScriptedHost host(true, [](CDescribe& dialog) {
        dialog.setFieldText(CDescribe::BaseFieldId, "4");
        dialog.toggleBase();
        EXPECT_FALSE(dialog.baseFieldShown());
    });
    EXPECT_TRUE(d.show(host));
    EXPECT_FALSE(d.baseChecked);
    EXPECT_EQ(d.baseValue, 1.0);
    double base = 0.0;
    EXPECT_FALSE(d.baseOption(base));
}

// Two toggles from unchecked end unchecked, with the field hidden again.
TEST(Describe, BaseClickedTwiceStaysClear)
{
    CDescribe d;
    d.setBaseOption(false, 1.0);
    d.toggleBase();
    d.toggleBase();
    EXPECT_FALSE(d.baseChecked);
    EXPECT_FALSE(d.baseFieldShown());
}

// "x" does not start with a number, so the base value keeps 1.5.
TEST(Describe, BaseTextNotStartingWithNumberKeepsValue)
{
    CDescribe d;
    d.centimetres = false;
    d.setBaseOption(true, 1.5);
    ScriptedHost host(true, [](CDescribe& dialog) { dialog.setFieldText(CDescribe::BaseFieldId, "x"); });
    EXPECT_TRUE(d.show(host));
    EXPECT_EQ(d.baseValue, 1.5);
}

// closeWithoutReading makes show still return true, yet nothing typed is stored.
TEST(Describe, CloseWithoutReadingKeepsEverything)
{
    CDescribe d;
    d.centimetres = false;
    d.setBaseOption(true, 1.5);
    ScriptedHost host(true, [](CDescribe& dialog) {
        dialog.setFieldText(CDescribe::BaseFieldId, "8");
        dialog.closeWithoutReading();
    });
    EXPECT_TRUE(d.show(host));
    EXPECT_EQ(d.baseValue, 1.5);
}

// nextPointEditId steps to the next id and wraps from the last field, 105, back to 100. The base
// field and ids that are not point edits give -1.
TEST(Describe, EnterStepsThroughPointFieldsInIdOrder)
{
    std::vector<Point3> points(2);
    CDescribe d;
    d.addPointEdits(0, points);
    EXPECT_EQ(d.nextPointEditId(102), 103);
    EXPECT_EQ(d.nextPointEditId(105), 100);
    EXPECT_EQ(d.nextPointEditId(CDescribe::BaseFieldId), -1);
    EXPECT_EQ(d.nextPointEditId(1), -1);
}

} // namespace
