// The "Height Profile" panel in the main window: opened from the View menu,
// the route typed, picked in the view or taken from the ride, worked out again
// after a reload or a properties edit and in the view's units, and saved as
// SVG and PNG.
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSvgRenderer>
#include <cmath>

#include "../check/check_fixture.h"
#include "../support/svg_polylines.h"
#include "frame_fixture.h"
#include "modal_helper.h"
#include "profile/profile_chart.h"
#include "base/xbase.h"
#include "ui/desktop_workflow.h"
#include "ui/grade_colouring.h"
#include "ui/height_profile_panel.h"
#include "ui/layout_reloader.h"
#include "ui/plan_check_panel.h"
#include "view/ride_driver.h"

namespace {

// Three HO straights of 10 in climbing 0.5, 0.6 and 0.5 in, a level one,
// and T5 crossing T1 3.5 in above it at x = 3 (a clearance problem). The
// first three are steeper than 3 %.
std::string climbingLayout(double lastHeight = 1.6)
{
    return "LAYERS 0 1 0 0 3381555 0 0 0 0 \"Main\"\n" + straight(1, "HO", 0, 0, 0.0, 0, 10, 0, 0.5, 2) +
           straight(2, "HO", 10, 0, 0.5, 1, 20, 0, 1.1, 3) + straight(3, "HO", 20, 0, 1.1, 2, 30, 0, 1.6, 4) +
           straight(4, "HO", 30, 0, 1.6, 3, 40, 0, lastHeight, 0) +
           straight(5, "HO", 3, -10, 3.5, 0, 3, 10, 3.5, 0);
}

const double l1 = std::hypot(10.0, 0.5), l2 = std::hypot(10.0, 0.6);

class HeightProfilePanelTest : public FrameTest {
protected:
    HeightProfilePanel& panel() { return frame->heightProfilePanel(); }
    void openPanel()
    {
        frame->action(CmdHeightProfile)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }));
    }
    void typeItems(const char* from, const char* to)
    {
        for (auto [field, text] : {std::pair{panel().fromField(), from}, std::pair{panel().toField(), to}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(text));
            QTest::keyClick(field, Qt::Key_Return);
        }
    }
    std::vector<double> heights() const
    {
        std::vector<double> out;
        for (const ProfilePoint& p : frame->heightProfilePanel().profile().points)
            out.push_back(p.height);
        return out;
    }
};

void expectHeights(const std::vector<double>& got, const std::vector<double>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-5) << i;
}

// A window position over the track item with the given number, found by
// picking along the middle row; (-1, -1) when there is none.
QPoint positionOfItem(CRavloViewerView& view, int number)
{
    const int y = view.height() / 2;
    for (int x = 0; x < view.width(); ++x) {
        CXBase* item = view.pickItem(x, y);
        if (item && item->number == number)
            return QPoint(x, y);
    }
    return QPoint(-1, -1);
}

} // namespace

TEST_F(HeightProfilePanelTest, TypedItemsGiveTheWayBetweenThem)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("climb.mrv", climbingLayout().c_str())));
    QAction* item = frame->action(CmdHeightProfile);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(frame->menu(QStringLiteral("&View"))->actions().contains(item));
    EXPECT_FALSE(panel().saveButton()->isEnabled());
    openPanel();
    typeItems("T1", "4");

    EXPECT_EQ(panel().title(), QStringLiteral("Height profile from T1 to T4"));
    expectHeights(heights(), {0.0, 0.5, 1.1, 1.6, 1.6});
    EXPECT_NEAR(panel().profile().length(), 2 * l1 + l2 + 10.0, 1e-4);
    ASSERT_EQ(panel().profile().spans.size(), 4u);
    EXPECT_NEAR(panel().profile().spans[1].grade, 6.0, 0.01);
    int clearance = 0, grade = 0;
    for (const ProfileMark& m : panel().profile().marks)
        ++(m.kind == ProblemKind::Clearance ? clearance : grade);
    EXPECT_EQ(clearance, 1);
    EXPECT_EQ(grade, 4);
    ASSERT_NE(panel().chart(), nullptr);
    EXPECT_TRUE(panel().chart()->view().isVisible());
    ASSERT_FALSE(panel().chart()->chart().series().isEmpty());
    auto* line = qobject_cast<QLineSeries*>(panel().chart()->chart().series().front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), 5);
    EXPECT_TRUE(panel().saveButton()->isEnabled());
    // In centimetres first: 4.06 cm at the top.
    EXPECT_TRUE(panel().status()->text().contains(QStringLiteral("4 items")))
        << panel().status()->text().toStdString();
    EXPECT_TRUE(panel().status()->text().contains(QStringLiteral("heights 0.00 to 4.06 cm")));
    frame->action(CmdInches)->trigger();
    EXPECT_TRUE(panel().status()->text().contains(QStringLiteral("heights 0.00 to 1.60 in")));

    // With a grade limit of 7 % in the Plan Check only the change of grade
    // from 5 % to level at T4 is left.
    frame->planCheckPanel().limitEditor(QStringLiteral("maxGrade"))->setValue(7.0);
    ASSERT_EQ(panel().profile().marks.size(), 2u);
    EXPECT_EQ(panel().profile().marks[1].kind, ProblemKind::GradeChange);
    EXPECT_NEAR(panel().profile().marks[1].at.distance, 2 * l1 + l2, 1e-3);
    frame->planCheckPanel().limitEditor(QStringLiteral("maxGrade"))->setValue(3.0);
    EXPECT_EQ(panel().profile().marks.size(), 5u);

    // Backwards the heights come down; to an item with no way to it, nothing.
    typeItems("T4", "T1");
    expectHeights(heights(), {1.6, 1.6, 1.1, 0.5, 0.0});
    EXPECT_NEAR(panel().profile().spans[1].grade, -5.0, 0.01);
    EXPECT_NEAR(panel().profile().spans[2].grade, -6.0, 0.01);
    typeItems("T1", "T5");
    EXPECT_TRUE(panel().profile().empty());
    EXPECT_EQ(panel().chart(), nullptr);
    EXPECT_FALSE(panel().saveButton()->isEnabled());
    EXPECT_EQ(panel().status()->text(), QStringLiteral("No way along the track leads from T1 to T5."));
}

TEST_F(HeightProfilePanelTest, ItemsPickedWithTheMouse)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("climb.mrv", climbingLayout().c_str())));
    openPanel();
    const QPoint second = positionOfItem(frame->view(), 2), fourth = positionOfItem(frame->view(), 4);
    ASSERT_GE(second.x(), 0);
    ASSERT_GE(fourth.x(), 0);
    const QImage before = frame->view().grabFramebuffer();

    panel().pickFrom();
    EXPECT_TRUE(panel().picking());
    QTest::mouseClick(&frame->view(), Qt::LeftButton, {}, fourth);
    EXPECT_EQ(panel().fromField()->text(), QStringLiteral("T4"));
    // The other end is asked for next.
    EXPECT_TRUE(panel().picking());
    QTest::mouseClick(&frame->view(), Qt::LeftButton, {}, second);
    EXPECT_FALSE(panel().picking());
    EXPECT_EQ(panel().toField()->text(), QStringLiteral("T2"));
    EXPECT_EQ(panel().title(), QStringLiteral("Height profile from T4 to T2"));
    expectHeights(heights(), {1.6, 1.6, 1.1, 0.5});
    // The clicks picked: they did not move the camera.
    EXPECT_EQ(frame->view().grabFramebuffer(), before);

    // A click beside the track picks nothing and keeps asking.
    panel().pickTo();
    QTest::mouseClick(&frame->view(), Qt::LeftButton, {}, QPoint(second.x(), 3));
    EXPECT_TRUE(panel().picking());
    EXPECT_EQ(panel().status()->text(), QStringLiteral("No track there: click a track, or press Esc."));
    // Esc gives picking up; the next click is the view's again.
    QTest::keyClick(&frame->view(), Qt::Key_Escape);
    EXPECT_FALSE(panel().picking());
    EXPECT_EQ(panel().toField()->text(), QStringLiteral("T2"));
}

TEST_F(HeightProfilePanelTest, RouteOfTheRideAndOfTheLastRide)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("climb.mrv", climbingLayout().c_str())));
    openPanel();
    EXPECT_FALSE(panel().showRide());
    EXPECT_TRUE(panel().status()->text().startsWith(QStringLiteral("No ride yet")));

    RideDriver& driver = frame->view().rideDriver();
    ASSERT_TRUE(driver.startOn(2, 1.0));
    driver.setSpeed(30.0);
    // 30 scale km/h in HO is 3.77 in/s: 5 s carry the ride 19 in, into T3.
    driver.runFor(5.0);
    QTest::mouseClick(panel().rideButton(), Qt::LeftButton);
    EXPECT_EQ(panel().title(), QStringLiteral("Height profile of the ride from T2 to T3"));
    expectHeights(heights(), {0.5, 1.1, 1.6});
    // Riding on into T4, the panel follows.
    driver.runFor(3.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().profile().points.size() == 4; }));
    EXPECT_EQ(panel().title(), QStringLiteral("Height profile of the ride from T2 to T4"));

    // Once the ride is over its route stays, and is still there when asked
    // for again.
    driver.end(true);
    EXPECT_TRUE(panel().showRide());
    expectHeights(heights(), {0.5, 1.1, 1.6, 1.6});

    // Another layout opened: neither the route nor the last ride is kept.
    ASSERT_TRUE(frame->openLayout(writeLayout("again.mrv", climbingLayout().c_str())));
    EXPECT_TRUE(panel().profile().empty());
    EXPECT_EQ(panel().chart(), nullptr);
    EXPECT_FALSE(panel().showRide());
}

TEST_F(HeightProfilePanelTest, WorkedOutAgainAfterAReload)
{
    const QString path = writeLayout("climb.mrv", climbingLayout().c_str());
    ASSERT_TRUE(frame->openLayout(path));
    openPanel();
    ASSERT_TRUE(panel().showBetween(1, 4));
    expectHeights(heights(), {0.0, 0.5, 1.1, 1.6, 1.6});
    // Saved again with T4 climbing to 2.6 in.
    writeLayout("climb.mrv", climbingLayout(2.6).c_str());
    ASSERT_TRUE(frame->desktop().reloader().reload());
    expectHeights(heights(), {0.0, 0.5, 1.1, 1.6, 2.6});
}

TEST_F(HeightProfilePanelTest, PropertiesEditWorksColoursAndProfileOutAgain)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("climb.mrv", climbingLayout().c_str())));
    frame->action(CmdColourByGrade)->trigger();
    openPanel();
    ASSERT_TRUE(panel().showBetween(1, 4));
    auto pixelsOf = [&](const Rgb& c) {
        const QImage image = frame->view().grabFramebuffer();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                n += std::abs(qRed(p) - c[0]) <= 12 && std::abs(qGreen(p) - c[1]) <= 12 &&
                     std::abs(qBlue(p) - c[2]) <= 12;
            }
        return n;
    };
    // T1 to T3 (5 % and 6 %) red, T4 and T5 (level) green.
    const int green = pixelsOf(kLevelColour), red = pixelsOf(kSteepColour);
    ASSERT_GT(green, 1000);
    ASSERT_GT(red, 1000);
    // What a properties dialog changes in the model is in place once it
    // closes through OK: here T4's far end is raised 1 in while the dialog
    // of T2 is open.
    const QPoint over = positionOfItem(frame->view(), 2);
    ASSERT_GE(over.x(), 0);
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<CDescribeDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        for (EndPoint& e : frame->document().tables.endPoints)
            if (e.position.x > 39.9)
                e.position.z = 2.6;
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    QTest::mouseDClick(&frame->view(), Qt::RightButton, {}, over);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.fired(); }));
    // T4 rises 1 in over 10 in now: red, far beyond the 3 % limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsOf(kSteepColour) > red + 500; }));
    EXPECT_LT(pixelsOf(kLevelColour), green - 500);
    expectHeights(heights(), {0.0, 0.5, 1.1, 1.6, 2.6});
}

TEST_F(HeightProfilePanelTest, SavedAsSvgAndPng)
{
    ASSERT_TRUE(frame->openLayout(writeLayout("climb.mrv", climbingLayout().c_str())));
    frame->action(CmdInches)->trigger();
    openPanel();
    ASSERT_TRUE(panel().showBetween(1, 4));
    EXPECT_FALSE(panel().saveTo(files.filePath(QStringLiteral("no/such/folder/p.svg"))));

    // The SVG: the height line's points in the plot area where the heights
    // put them, from 0.5 in below the lowest to 0.5 in above the highest.
    const QString svg = files.filePath(QStringLiteral("profile.svg"));
    ASSERT_TRUE(panel().saveTo(svg));
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<title>Height profile from T1 to T4</title>"));
    ProfileChart same(panel().profile(), panel().title(), false);
    same.layOut(HeightProfilePanel::savedSize);
    const QRectF plot = same.view().viewportTransform().mapRect(same.chart().plotArea());
    const std::vector<QPointF> drawn = polylinePoints(svg, ProfileChart::lineColour);
    const double length = 2 * l1 + l2 + 10.0;
    const std::vector<std::pair<double, double>> expected = {
        {0, 0}, {l1, 0.5}, {l1 + l2, 1.1}, {2 * l1 + l2, 1.6}, {length, 1.6}};
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(drawn[i].x(), plot.left() + expected[i].first / length * plot.width(), 1.0) << i;
        EXPECT_NEAR(drawn[i].y(), plot.bottom() - (expected[i].second + 0.5) / 2.6 * plot.height(), 1.0) << i;
    }

    // The PNG: the line's colour along the level stretch, the clearance mark
    // in red where T5 passes over.
    const QString png = files.filePath(QStringLiteral("profile.png"));
    ASSERT_TRUE(panel().saveTo(png));
    const QImage image(png);
    ASSERT_EQ(image.size(), HeightProfilePanel::savedSize);
    auto count = [&](QRectF box, const QColor& colour, int tolerance) {
        int n = 0;
        for (int y = int(box.top()); y < int(box.bottom()); ++y)
            for (int x = int(box.left()); x < int(box.right()); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += std::abs(c.red() - colour.red()) <= tolerance &&
                     std::abs(c.green() - colour.green()) <= tolerance &&
                     std::abs(c.blue() - colour.blue()) <= tolerance;
            }
        return n;
    };
    const QPointF a = same.placeOf({2 * l1 + l2 + 2.0, 1.6}), b = same.placeOf({length - 2.0, 1.6});
    EXPECT_GT(count(QRectF(a.x(), a.y() - 3, b.x() - a.x(), 6), ProfileChart::lineColour, 40),
              int(b.x() - a.x()));
    int clearanceMarks = 0;
    for (const ProfileMark& m : panel().profile().marks)
        if (m.kind == ProblemKind::Clearance) {
            ++clearanceMarks;
            const QPointF at = same.placeOf(m.at);
            EXPECT_GT(count(QRectF(at.x() - 6, at.y() - 6, 12, 12), ProfileChart::clearanceColour, 30), 40);
        }
    EXPECT_EQ(clearanceMarks, 1);
}
