/*
 * Tests the describe dialog built from a CDescribe model: where each label and field sits in
 * pixels, how lengths are shown in centimetres, and how typed point heights and the base height
 * are written back in inches. The fixture fills a model with two value rows and two points whose
 * heights can be edited. Some tests build the dialog directly after model.open(). Others run
 * model.show(host) with a ModalWatcher callback that edits the modal dialog and ends it by OK,
 * Enter, Escape or close. Later tests cover the base check box, message rows, scrolling when rows
 * outgrow the screen, and markup-like text shown literally.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "base/describe.h"
#include "modal_helper.h"
#include "ui/describe_dialog.h"

namespace {

// The label whose text is the given one, or null.
QLabel* labelWithText(QWidget* dialog, const QString& text)
{
    // Every QLabel below the dialog is searched, and the first exact match in findChildren order
    // is returned, so two labels with the same text cannot be told apart here.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// A track-like model in centimetres: two rows of lengths already converted
// by the caller, then two points whose heights can be typed.
struct DescribeDialogTest : ::testing::Test {
    CDescribe model;
    // Point coordinates are in inches. The dialog shows them times 2.54, so the heights 1.0 and
    // 0.5 appear as "2.54" and "1.27".
    std::vector<Point3> points{{1.0, 2.0, 1.0}, {3.0, 4.0, 0.5}};
    QtDescribeHost host;

    void SetUp() override
    {
        // Set before any row is added, because the unit label, the point fields and the base field
        // all read it when the dialog is built.
        model.centimetres = true;
        // Each add call returns the top for the next row, 30 pixels further down. The length is
        // passed already converted, so it shows as "25.40".
        int top = model.addNumberRow(0, "Length", 10.0 * 2.54);
        top = model.addIntegerRow(top, "Layer", -3);
        // Point rows start at top 60 and are 30 apart, as the label tops 74 and 104 below show.
        model.addPointEdits(60, points);
        model.setTitle("T12");
    }
};

TEST_F(DescribeDialogTest, ShowsRowsAndPointFieldsAtTheirPixelRectangles)
{
    model.open();
    CDescribeDialog dialog(model);
    // The window title comes from setTitle.
    EXPECT_EQ(dialog.windowTitle(), QString("T12"));
    // Rows at 0 and 30, points at 60 and 90: the last label's bottom is 90 + 32 + 2.
    EXPECT_EQ(dialog.height(), 60 + 30 + 34 + 70);

    QLabel* length = labelWithText(&dialog, "Length");
    ASSERT_NE(length, nullptr);
    // A row label sits at its top plus 12, two pixels lower than its field at top plus 10, and it
    // is right-aligned against the field at x = 100.
    EXPECT_EQ(length->geometry(), QRect(10, 12, 85, 20));
    EXPECT_TRUE(length->alignment() & Qt::AlignRight);
    QLabel* layer = labelWithText(&dialog, "Layer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->geometry(), QRect(10, 42, 85, 20));

    QLineEdit* lengthValue = nullptr;
    QLineEdit* layerValue = nullptr;
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        // Row fields have no accessor, so they are found by their text. "25.40" is the length with
        // two decimals, and the integer row shows "-3" with none.
        if (field->text() == "25.40")
            lengthValue = field;
        if (field->text() == "-3")
            layerValue = field;
    }
    ASSERT_NE(lengthValue, nullptr);
    ASSERT_NE(layerValue, nullptr);
    EXPECT_EQ(lengthValue->geometry(), QRect(100, 10, 100, 20));
    // A number row's field is read-only.
    EXPECT_FALSE(lengthValue->isEnabled());
    EXPECT_EQ(layerValue->geometry(), QRect(100, 40, 100, 20));

    ASSERT_NE(labelWithText(&dialog, "point 1"), nullptr);
    EXPECT_EQ(labelWithText(&dialog, "point 1")->geometry(), QRect(10, 74, 85, 20));
    EXPECT_EQ(labelWithText(&dialog, "point 2")->geometry(), QRect(10, 104, 85, 20));

    struct Field {
        int id;
        const char* text;
        QRect rect;
        bool enabled;
    };
    // Ids 100 to 105 are x, y and z of point 1, then of point 2, in columns at x = 100, 200 and
    // 300, each 95 wide. Only the z fields 102 and 105 can be edited. For example, y = 2.0 in
    // shows as 2.0 × 2.54 = "5.08".
    const Field fields[] = {
        {100, "2.54", QRect(100, 72, 95, 20), false},   {101, "5.08", QRect(200, 72, 95, 20), false},
        {102, "2.54", QRect(300, 72, 95, 20), true},    {103, "7.62", QRect(100, 102, 95, 20), false},
        {104, "10.16", QRect(200, 102, 95, 20), false}, {105, "1.27", QRect(300, 102, 95, 20), true},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.id);
        QLineEdit* field = dialog.pointField(f.id);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QString(f.text));
        EXPECT_EQ(field->geometry(), f.rect);
        EXPECT_EQ(field->isEnabled(), f.enabled);
    }
    // "[cm]" follows from centimetres being set, and the label sits to the right of the first
    // row's field.
    EXPECT_EQ(dialog.unitLabel()->text(), QString("[cm]"));
    EXPECT_EQ(dialog.unitLabel()->geometry(), QRect(310, 10, 70, 20));
    // Without setBaseOption the base check box and field stay hidden. isVisibleTo is used because
    // this dialog is never shown.
    EXPECT_FALSE(dialog.baseCheckBox()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.baseField()->isVisibleTo(&dialog));
}

TEST_F(DescribeDialogTest, TypedHeightIsStoredOnOk)
{
    // The callback receives the modal widget while model.show is running it, and must end the
    // dialog, or show would not return.
    ModalWatcher watcher([](QWidget* modal) {
        auto* dialog = qobject_cast<CDescribeDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // 5.08 cm is read back as 5.08 / 2.54 = 2.0 inches into points[0].z.
        dialog->pointField(102)->setText("5.08");
        dialog->pointField(105)->setText("junk");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    // show returns true when the dialog is accepted with OK.
    EXPECT_TRUE(model.show(host));
    EXPECT_NEAR(points[0].z, 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(points[1].z, 0.5); // a text not starting with a number is ignored
    // A read-only coordinate keeps its value.
    EXPECT_DOUBLE_EQ(points[0].x, 1.0);
}

TEST_F(DescribeDialogTest, EnterStepsThroughHeightsAndOkOnTheButtonCloses)
{
    bool stayedOpen = false;
    QWidget* focusAfterFirst = nullptr;
    QWidget* focusAfterSecond = nullptr;
    CDescribeDialog* seen = nullptr;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<CDescribeDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = dialog;
        // The dialog must be the active window, or the key clicks below would not reach the
        // focused field.
        dialog->activateWindow();
        dialog->pointField(102)->setFocus();
        dialog->pointField(102)->setText("-2.54");
        // Return in a height field moves the focus on instead of accepting the dialog, which
        // stayedOpen checks.
        QTest::keyClick(dialog->pointField(102), Qt::Key_Return);
        focusAfterFirst = dialog->focusWidget();
        stayedOpen = dialog->isVisible();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        focusAfterSecond = dialog->focusWidget();
        dialog->okButton()->setFocus();
        // Return on the OK button accepts the dialog, so show returns true and the typed value is
        // stored.
        QTest::keyClick(dialog->okButton(), Qt::Key_Return);
    });
    EXPECT_TRUE(model.show(host));
    EXPECT_TRUE(stayedOpen);
    ASSERT_NE(seen, nullptr);
    // The steps land on the z fields: 102 -> 105 -> wraps to 102.
    EXPECT_NE(focusAfterFirst, nullptr);
    EXPECT_NE(focusAfterSecond, nullptr);
    EXPECT_NE(focusAfterFirst, focusAfterSecond);
    // -2.54 cm becomes -1.0 inch.
    EXPECT_NEAR(points[0].z, -1.0, 1e-12);
}

TEST_F(DescribeDialogTest, EnterFocusOrderFollowsTheHeightFields)
{
    model.open();
    CDescribeDialog dialog(model);
    // The dialog is shown modelessly here and the test waits until it is active, because focus
    // moves only take effect in an active window.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
    dialog.pointField(102)->setFocus();
    QTest::keyClick(dialog.pointField(102), Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.pointField(105));
    QTest::keyClick(dialog.pointField(105), Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), dialog.pointField(102));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DescribeDialogTest, EscapeAndCloseChangeNothing)
{
    // Both ways of ending the dialog are tried in turn, each with its own watcher for that call of
    // show.
    for (bool useEscape : {true, false}) {
        SCOPED_TRACE(useEscape);
        ModalWatcher watcher([useEscape](QWidget* modal) {
            auto* dialog = qobject_cast<CDescribeDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->pointField(102)->setText("100");
            if (useEscape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        // Rejecting returns false and discards the typed "100", so points[0].z keeps 1.0.
        EXPECT_FALSE(model.show(host));
        EXPECT_DOUBLE_EQ(points[0].z, 1.0);
    }
}

TEST(DescribeDialogBase, CheckBoxShowsTheBaseFieldAndTwoClicksLeaveItClear)
{
    CDescribe model;
    // In inches the base height is shown as typed, "1.50" for 1.5, with the unit "[inch]".
    model.centimetres = false;
    model.setBaseOption(false, 1.5);
    model.addTextRow(30, "Type", "Polygon", 300);
    model.open();
    CDescribeDialog dialog(model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.baseCheckBox()->isVisible());
    EXPECT_FALSE(dialog.baseField()->isVisible());
    EXPECT_EQ(dialog.baseField()->text(), QString("1.50"));
    EXPECT_EQ(dialog.unitLabel()->text(), QString("[inch]"));

    // Each click toggles the check box, and the base field's visibility follows the checked state.
    QTest::mouseClick(dialog.baseCheckBox(), Qt::LeftButton);
    EXPECT_TRUE(dialog.baseCheckBox()->isChecked());
    EXPECT_TRUE(dialog.baseField()->isVisible());
    QTest::mouseClick(dialog.baseCheckBox(), Qt::LeftButton);
    EXPECT_FALSE(dialog.baseCheckBox()->isChecked());
    EXPECT_FALSE(dialog.baseField()->isVisible());
}

TEST(DescribeDialogBase, TypedBaseHeightIsReadBackInInches)
{
    CDescribe model;
    model.centimetres = true;
    // The option starts checked at 1.0 inch, so the field shows 2.54 cm. The typed 7.62 cm is read
    // back as 3.0 inches.
    model.setBaseOption(true, 1.0);
    QtDescribeHost host;
    ModalWatcher watcher([](QWidget* modal) {
        auto* dialog = qobject_cast<CDescribeDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->baseField()->text(), QString("2.54"));
        dialog->baseField()->setText("7.62");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(model.show(host));
    double base = 0.0;
    // baseOption fills base and returns true here, where the option was set checked.
    ASSERT_TRUE(model.baseOption(base));
    EXPECT_NEAR(base, 3.0, 1e-12);
}

TEST(DescribeDialogRows, MessageLineIsLeftAlignedUpToItsWidth)
{
    CDescribe model;
    // The trailing space is part of the text, and labelWithText below matches it exactly.
    model.addMessageRow(20, "Item 2: Layer 3 undefined ");
    model.open();
    CDescribeDialog dialog(model);
    QLabel* line = labelWithText(&dialog, "Item 2: Layer 3 undefined ");
    ASSERT_NE(line, nullptr);
    // A message row at top 20 gets a left-aligned label 490 wide at y = 32, and the dialog is that
    // top plus 70 high.
    EXPECT_EQ(line->geometry(), QRect(10, 32, 490, 20));
    EXPECT_TRUE(line->alignment() & Qt::AlignLeft);
    EXPECT_EQ(dialog.height(), 20 + 70);
}

TEST(DescribeDialogRows, ManyRowsFitOnTheScreenScrollAndShowEveryMessageWhole)
{
    CDescribe model;
    int top = 20;
    const std::string longMessage =
        "Item 123456: endpoint out of range at (x:123456789.00 y:-987654321.00) and a long way further on";
    // Each message row returns the next top. Row 7 carries a message longer than the others, to
    // check that no label is cut.
    for (int i = 0; i < 40; ++i)
        top = model.addMessageRow(top, i == 7 ? longMessage
                                              : "Item " + std::to_string(i) + ": Layer 9 undefined ");
    model.setTitle("Read File");
    model.open();
    CDescribeDialog dialog(model);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Forty rows need 20 + 39 * 30 + 70 = 1260 pixels: more than the screen.
    EXPECT_LE(dialog.height(), screen.height());
    EXPECT_LE(dialog.width(), screen.width());
    auto* scroller = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    // Scroll ranges are only final once the window is shown and laid out.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_GE(scroller->verticalScrollBar()->maximum(), 1260 - dialog.height());
    EXPECT_EQ(scroller->widget()->height(), 1260);
    QLabel* line = labelWithText(&dialog, QString::fromStdString(longMessage));
    ASSERT_NE(line, nullptr);
    // The label must be at least as wide as its size hint and must still fit inside the scrolled
    // content widget.
    EXPECT_GE(line->width(), line->sizeHint().width()) << "the message is cut";
    EXPECT_LE(line->geometry().right(), scroller->widget()->width());
}

TEST(DescribeDialogRows, LayoutTextShowsAsItIs)
{
    CDescribe model;
    model.addTextRow(0, "Layer", "<b>NYO&W</b>", 300);
    model.addMessageRow(30, "Item 2: <i>Layer</i> & more");
    model.setTitle("T1 [*] Straight Track");
    model.open();
    CDescribeDialog dialog(model);
    // Shown so that a native window exists for windowHandle().
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLabel* message = labelWithText(&dialog, "Item 2: <i>Layer</i> & more");
    ASSERT_NE(message, nullptr);
    // Plain text format keeps "<i>" and "&" from being read as markup.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    bool valueShown = false;
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
        valueShown = valueShown || field->text() == "<b>NYO&W</b>";
    EXPECT_TRUE(valueShown);
    // The title keeps its "[*]": no modified mark is taken from it.
    EXPECT_EQ(dialog.windowHandle()->title(), QString("T1 [*] Straight Track"));
}

} // namespace
