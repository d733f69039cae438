// "Color by Grade": the track painted along its length by its grade against
// the Plan Check's grade limit, with a legend, switched from the View menu
// and kept between runs.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>

#include "check/check_limits.h"
#include "doc/document.h"
#include "frame_fixture.h"
#include "ui/desktop_workflow.h"
#include "ui/grade_colouring.h"
#include "ui/layout_reloader.h"
#include "ui/plan_check_panel.h"
#include "ui/print_view.h"

namespace {

// A level HO straight along y = 0 and one rising 1 in over 20 in (5 %)
// along y = 10, both 20 in long.
const char* const gradesLayout = "LAYERS 0 1 0 0 255 0 0 0 0 \"Main\"\n"
                                 "STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270 9 0 0 0\nE 20 0 90 9 0 0 0\nEND\n"
                                 "STRAIGHT 2 0 0 0 0 HO 1\nE 0 10 270 9 0 0 0\nE 20 10 90 9 0 0 1\nEND\n";

bool near(QRgb p, const Rgb& c)
{
    return std::abs(qRed(p) - c[0]) <= 12 && std::abs(qGreen(p) - c[1]) <= 12 &&
           std::abs(qBlue(p) - c[2]) <= 12;
}

int pixelsOf(const QImage& image, const Rgb& c)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixel(x, y), c);
    return count;
}

using GradeColouringTest = FrameTest;

} // namespace

TEST(GradeColour, FromLevelThroughTheLimitToBeyond)
{
    struct Case {
        double grade, limit;
        Rgb expected;
    };
    const Case cases[] = {
        {0.0, 3.0, kLevelColour},
        {3.0, 3.0, kLimitColour},
        {-3.0, 3.0, kLimitColour},
        // Half way to the limit: half way from green (0, 170, 0) to yellow (240, 210, 0).
        {1.5, 3.0, {120, 190, 0}},
        // Just beyond: orange; half as much again and more: red.
        {3.0001, 3.0, kBeyondColour},
        {3.75, 3.0, {243, 70, 0}},
        {4.5, 3.0, kSteepColour},
        {5.0, 3.0, kSteepColour},
        // No limit: anything but level is too steep.
        {0.0, 0.0, kLevelColour},
        {0.1, 0.0, kSteepColour},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gradeColour(c.grade, c.limit), c.expected) << c.grade << " against " << c.limit;
}

TEST_F(GradeColouringTest, ChordsFollowEachItemsGrade)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("grades.mrv", gradesLayout)));
    CheckLimits limits;
    const std::vector<ColouredChord> chords = gradeChords(frame->document().tables, limits);
    int level = 0, steep = 0;
    for (const ColouredChord& c : chords) {
        if (c.a.y < 5) {
            ++level;
            EXPECT_EQ(c.colour, kLevelColour);
        } else {
            ++steep;
            EXPECT_EQ(c.colour, kSteepColour);
        }
        EXPECT_GT(c.halfWidth, 0.0);
    }
    // Chords of 2 in at most over 20 in.
    EXPECT_GE(level, 10);
    EXPECT_GE(steep, 10);
    // A limit of 6 % lets 5 % pass, just short of the limit's yellow.
    limits.maxGrade = 6.0;
    for (const ColouredChord& c : gradeChords(frame->document().tables, limits))
        if (c.a.y > 5)
            EXPECT_EQ(c.colour, gradeColour(5.0, 6.0));
}

TEST_F(GradeColouringTest, MenuItemPaintsTheTrackAndShowsTheLegend)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("grades.mrv", gradesLayout)));
    QAction* item = frame->action(CmdColourByGrade);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(frame->menu(QStringLiteral("&View"))->actions().contains(item));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    const QImage plain = frame->view().grabFramebuffer();
    EXPECT_LT(pixelsOf(plain, kLevelColour), 20);
    EXPECT_LT(pixelsOf(plain, kSteepColour), 20);
    EXPECT_FALSE(frame->gradeLegend().isVisible());

    item->trigger();
    EXPECT_TRUE(item->isChecked());
    const QImage coloured = frame->view().grabFramebuffer();
    // The level straight green, the 5 % one red, about as many pixels each.
    const int green = pixelsOf(coloured, kLevelColour), red = pixelsOf(coloured, kSteepColour);
    EXPECT_GT(green, 1000);
    EXPECT_GT(red, 1000);
    EXPECT_LT(std::abs(green - red), (green + red) / 3);
    // And so does the printed picture.
    const QImage printed = renderViewPicture(frame->view(), coloured.size());
    EXPECT_GT(pixelsOf(printed, kLevelColour), 1000);
    EXPECT_GT(pixelsOf(printed, kSteepColour), 1000);
    EXPECT_TRUE(frame->gradeLegend().isVisible());
    EXPECT_TRUE(frame->gradeLegend().text().contains(QStringLiteral("up to 3.00 %")));
    EXPECT_TRUE(GradeColouring::stored());

    // A limit of 6 % in the panel turns the red straight yellowish.
    PlanCheckPanel& panel = frame->planCheckPanel();
    frame->action(CmdPlanCheck)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }));
    panel.limitEditor(QStringLiteral("maxGrade"))->setValue(6.0);
    const QImage looser = frame->view().grabFramebuffer();
    EXPECT_LT(pixelsOf(looser, kSteepColour), 20);
    EXPECT_GT(pixelsOf(looser, gradeColour(5.0, 6.0)), 1000);
    EXPECT_TRUE(frame->gradeLegend().text().contains(QStringLiteral("up to 6.00 %")));

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_LT(pixelsOf(frame->view().grabFramebuffer(), kLevelColour), 20);
    EXPECT_FALSE(GradeColouring::stored());
}

TEST_F(GradeColouringTest, ReloadedLayoutIsColouredAnew)
{
    const QString path = writeLayout("grades.mrv", gradesLayout);
    ASSERT_TRUE(frame->openLayout(path));
    frame->action(CmdColourByGrade)->trigger();
    ASSERT_GT(pixelsOf(frame->view().grabFramebuffer(), kLevelColour), 1000);
    // Saved again with the lower straight rising 1 in too: both are red now.
    writeLayout("grades.mrv", "LAYERS 0 1 0 0 255 0 0 0 0 \"Main\"\n"
                              "STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270 9 0 0 0\nE 20 0 90 9 0 0 1\nEND\n"
                              "STRAIGHT 2 0 0 0 0 HO 1\nE 0 10 270 9 0 0 0\nE 20 10 90 9 0 0 1\nEND\n");
    ASSERT_TRUE(frame->desktop().reloader().reload());
    const QImage reloaded = frame->view().grabFramebuffer();
    EXPECT_LT(pixelsOf(reloaded, kLevelColour), 20);
    EXPECT_GT(pixelsOf(reloaded, kSteepColour), 2000);
}
