// The "Plan Check" panel in the main window: opened from the View menu, its
// problems grouped by kind with counts, its limits in the view's units and
// kept between runs, and worked out again when the model changes.
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include <cmath>

#include "check/plan_check.h"
#include "frame_fixture.h"
#include "ui/plan_check_panel.h"
#include "ui/print_view.h"
#include "view/matrix4.h"
#include "view/view.h"

namespace {

// Two level straights crossing 3.5 in apart in HO (one clearance problem
// against 3.03 + 1 in) and a third ending 0.2 in short of the first, facing
// it (a gap).
const char* const crossingLayout =
    "LAYERS 0 1 0 0 255 0 0 0 0 \"Main\"\n"
    "STRAIGHT 1 0 0 0 0 HO 1\nE 0 0 270 9 0 0 0\nE 20 0 90 9 0 0 0\nEND\n"
    "STRAIGHT 2 0 0 0 0 HO 1\nE 10 -10 180 9 0 0 3.5\nE 10 10 0 9 0 0 3.5\nEND\n"
    "STRAIGHT 3 0 0 0 0 HO 1\nE 20.2 0 270 9 0 0 0\nE 40 0 90 9 0 0 0\nEND\n";

using PlanCheckPanelTest = FrameTest;

QStringList groupTexts(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

TEST_F(PlanCheckPanelTest, OpenedFromTheViewMenuListsProblemsByKind)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("crossing.mrv", crossingLayout)));
    PlanCheckPanel& panel = frame->planCheckPanel();
    EXPECT_FALSE(panel.isVisible());
    QAction* item = frame->action(CmdPlanCheck);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(frame->menu(QStringLiteral("&View"))->actions().contains(item));
    item->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }));
    EXPECT_EQ(groupTexts(panel.list()),
              (QStringList{QStringLiteral("Clearance (1)"), QStringLiteral("Gap (1)")}));
    const QTreeWidgetItem* clearance = panel.list()->topLevelItem(0)->child(0);
    ASSERT_NE(clearance, nullptr);
    // Centimetres at first: 3.5 in is 8.89 cm, the limit 4.031 in 10.24 cm.
    EXPECT_EQ(clearance->text(0), QStringLiteral("T1, T2: 8.89 cm, limit 10.24 cm"));
    EXPECT_EQ(clearance->text(1), QStringLiteral("25.4, 0.0, 4.4"));
    EXPECT_TRUE(panel.summary()->text().contains(QStringLiteral("smallest clearance 8.89 cm")));
}

TEST_F(PlanCheckPanelTest, LimitsInTheViewsUnits)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("crossing.mrv", crossingLayout)));
    PlanCheckPanel& panel = frame->planCheckPanel();
    frame->action(CmdPlanCheck)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }));
    EXPECT_EQ(panel.limitEditor(QStringLiteral("deck"))->text(), QStringLiteral("2.54 cm"));
    EXPECT_EQ(panel.limitEditor(QStringLiteral("gap"))->text(), QStringLiteral("1.27 cm"));
    EXPECT_EQ(panel.limitEditor(QStringLiteral("maxGrade"))->text(), QStringLiteral("3.00 %"));
    EXPECT_EQ(panel.limitEditor(QStringLiteral("clearance"))->text(), QStringLiteral("22 scale ft"));
    EXPECT_EQ(panel.limitEditor(QStringLiteral("minRadius"))->text(), QStringLiteral("none"));
    frame->action(CmdInches)->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return panel.limitEditor(QStringLiteral("deck"))->text() == "1.00 in"; }));
    EXPECT_EQ(panel.limitEditor(QStringLiteral("gap"))->text(), QStringLiteral("0.50 in"));
    EXPECT_EQ(panel.list()->topLevelItem(0)->child(0)->text(0),
              QStringLiteral("T1, T2: 3.50 in, limit 4.03 in"));
}

TEST_F(PlanCheckPanelTest, EditedLimitsAreUsedAndKept)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("crossing.mrv", crossingLayout)));
    frame->action(CmdInches)->trigger();
    PlanCheckPanel& panel = frame->planCheckPanel();
    frame->action(CmdPlanCheck)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }));
    // 2 in of clearance and 1 in of deck: 3.5 in is enough.
    panel.limitEditor(QStringLiteral("clearance"))->setValue(2.0);
    EXPECT_EQ(groupTexts(panel.list()), QStringList{QStringLiteral("Gap (1)")});
    EXPECT_DOUBLE_EQ(panel.limits().clearance, 2.0);
    // Kept in the settings store, in inches.
    EXPECT_DOUBLE_EQ(PlanCheckPanel::storedLimits().clearance, 2.0);
    // Back to the scale's own clearance.
    panel.limitEditor(QStringLiteral("clearance"))->setValue(0.0);
    EXPECT_LT(panel.limits().clearance, 0.0);
    EXPECT_EQ(groupTexts(panel.list()).size(), 2);
}

TEST_F(PlanCheckPanelTest, WorkedOutAgainAfterTheModelChanges)
{
    const QString path = writeLayout("crossing.mrv", crossingLayout);
    ASSERT_TRUE(frame->openLayout(path));
    PlanCheckPanel& panel = frame->planCheckPanel();
    frame->action(CmdPlanCheck)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }));
    ASSERT_EQ(panel.result().problems.size(), 2u);
    // An edit raises the upper straight's ends to 5 in: clear of 4.03 in.
    for (EndPoint& e : frame->document().tables.endPoints)
        if (e.owner == 2)
            e.position.z = 5.0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.result().problems.size() == 1u; }, 3000));
    EXPECT_EQ(groupTexts(panel.list()), QStringList{QStringLiteral("Gap (1)")});
    // Opening the file again brings the crossing back.
    ASSERT_TRUE(frame->openLayout(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.result().problems.size() == 2u; }, 3000));
}

} // namespace

namespace {

// Pixels of the marker's magenta.
int markerPixels(const QImage& image, QRect area = QRect())
{
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 80;
        }
    return count;
}

// The chosen place in the eye's coordinates of the last frame.
Vector4 placeSeenFromEye(CMainFrame& frame, const Point3& place)
{
    return transformPoint(frame.view().renderer().camera.lastModelView, {place.x, place.y, place.z, 1});
}

} // namespace

TEST_F(PlanCheckPanelTest, ChosenProblemIsFlownToAndMarked)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("crossing.mrv", crossingLayout)));
    PlanCheckPanel& panel = frame->planCheckPanel();
    frame->action(CmdPlanCheck)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isVisible(); }));
    const QImage before = frame->view().grabFramebuffer();
    EXPECT_EQ(markerPixels(before), 0);
    // The crossing of T1 and T2: x 10, y 0, between the rail tops at 0 and 3.5.
    const Point3 place = panel.result().problems.at(0).where;
    EXPECT_NEAR(place.x, 10.0, 1e-6);
    EXPECT_NEAR(place.y, 0.0, 1e-6);
    const Vector4 far = placeSeenFromEye(*frame, place);
    EXPECT_GT(std::hypot(far[0], far[1], far[2] + 30), 5.0);

    panel.list()->setCurrentItem(panel.list()->topLevelItem(0)->child(0));
    const QImage after = frame->view().grabFramebuffer();
    // The camera looks straight at the place from 30 in, as a double-click
    // on an item would.
    const Vector4 near = placeSeenFromEye(*frame, place);
    EXPECT_NEAR(near[0], 0.0, 1e-3);
    EXPECT_NEAR(near[1], 0.0, 1e-3);
    EXPECT_NEAR(near[2], -30.0, 1e-3);
    // The marker round the middle of the picture.
    const QRect middle(after.width() / 2 - 80, after.height() / 2 - 80, 160, 160);
    EXPECT_GT(markerPixels(after, middle), 300);
    EXPECT_EQ(markerPixels(after), markerPixels(after, middle.adjusted(-80, -160, 80, 80)));

    // The printed picture, drawn apart from the window, shows the mark too.
    EXPECT_GT(markerPixels(renderViewPicture(frame->view(), after.size()), middle), 300);

    // A group row marks nothing, and neither does a closed panel.
    panel.list()->setCurrentItem(panel.list()->topLevelItem(1));
    EXPECT_EQ(markerPixels(frame->view().grabFramebuffer()), 0);
    panel.list()->setCurrentItem(panel.list()->topLevelItem(0)->child(0));
    EXPECT_GT(markerPixels(frame->view().grabFramebuffer()), 300);
    frame->action(CmdPlanCheck)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isVisible(); }));
    EXPECT_EQ(markerPixels(frame->view().grabFramebuffer()), 0);
}
