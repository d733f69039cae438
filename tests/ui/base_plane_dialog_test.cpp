/*
 * Drives the base plane dialog, FloorLevel, through Qt with real widget events and checks how it
 * stays in step with the document. The checks cover the level shown in inches or centimetres,
 * parsing of the typed level, the transparency slider and the opacity it stores, the visible box,
 * the colour swatch and chooser, the layout of the text, the cursor position, and how the document
 * keeps and clears its single dialog. FloorLevel::open either creates the dialog or raises the one
 * the document already holds, and the fixture closes the document after each test. colourRef and
 * colourFromRef convert between QColor and a value that keeps red in the low byte.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include "doc/document.h"
#include "modal_helper.h"
#include "ui/base_plane_dialog.h"

namespace {

struct BasePlaneDialogTest : ::testing::Test {
    CRavloViewerDoc doc{""};
    QWidget owner;
    // Closing the document closes its dialog, and processing pending events lets the deferred
    // deletion finish before the next test's fixture is built.
    void TearDown() override
    {
        doc.onCloseDocument();
        processPending();
    }
    FloorLevel* openShown(bool centimetres)
    {
        FloorLevel* dialog = FloorLevel::open(doc, &owner, centimetres);
        // Waiting for the window to be exposed lets key clicks, mouse clicks and grab work on a
        // real on-screen dialog.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }
};

TEST_F(BasePlaneDialogTest, ShowsHeightInTheChosenUnit)
{
    doc.basePlaneLevel = 1.0;
    FloorLevel* dialog = FloorLevel::open(doc, &owner, true);
    // The level is stored in inches, so 1.0 is shown as 2.54 in centimetres.
    EXPECT_EQ(dialog->levelEdit->text(), QString("2.54"));
    EXPECT_EQ(dialog->unitLabel->text(), QString("[cm]"));
    EXPECT_EQ(dialog->windowTitle(), QString("Base Plane Properties "));
    EXPECT_TRUE(dialog->visibleBox->isChecked());
    // Default opacity 90 is shown as 10 % transparency.
    EXPECT_EQ(dialog->transparencyBar->value(), 10);
    EXPECT_EQ(dialog->transparencyLabel->text(), QString("10%"));
}

TEST_F(BasePlaneDialogTest, UnitSwitchShowsInchesAndLabel)
{
    doc.basePlaneLevel = 1.0;
    FloorLevel* dialog = FloorLevel::open(doc, &owner, true);
    dialog->refreshUnits(false);
    EXPECT_EQ(dialog->levelEdit->text(), QString("1"));
    EXPECT_EQ(dialog->unitLabel->text(), QString("[inch]"));
    dialog->refreshUnits(true);
    EXPECT_EQ(dialog->levelEdit->text(), QString("2.54"));
    EXPECT_EQ(dialog->unitLabel->text(), QString("[cm]"));
}

TEST_F(BasePlaneDialogTest, OpeningAgainRaisesTheSameDialogWithTheCurrentUnit)
{
    doc.basePlaneLevel = -0.5;
    FloorLevel* first = FloorLevel::open(doc, &owner, true);
    EXPECT_EQ(first->levelEdit->text(), QString("-1.27"));
    // A second open returns the dialog already shown and rewrites its text for the new unit: -0.5
    // inch was -1.27 cm.
    FloorLevel* second = FloorLevel::open(doc, &owner, false);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->levelEdit->text(), QString("-0.5"));
    EXPECT_EQ(second->unitLabel->text(), QString("[inch]"));
}

TEST_F(BasePlaneDialogTest, EnterStoresTheTypedHeightAndKeepsTheDialogOpen)
{
    struct Case {
        bool centimetres;
        const char* typed;
        double inches;
    };
    // The typed text is read in the dialog's unit and stored in inches: 5.08 cm becomes 2 inches,
    // 5.08 inches stays 5.08, and spaces around a number are accepted.
    const Case cases[] = {{true, "5.08", 2.0}, {false, "5.08", 5.08}, {true, " -2.54 ", -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        doc.basePlaneLevel = 1.0;
        FloorLevel* dialog = openShown(c.centimetres);
        dialog->refreshUnits(c.centimetres);
        dialog->levelEdit->setFocus();
        dialog->levelEdit->setText(c.typed);
        QTest::keyClick(dialog->levelEdit, Qt::Key_Return);
        EXPECT_NEAR(doc.basePlaneLevel, c.inches, 1e-12);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(doc.basePlaneDialog, dialog);
        // After Return the dialog stays open and selects all of its text, so the next value typed
        // replaces it.
        EXPECT_EQ(dialog->levelEdit->selectedText(), dialog->levelEdit->text());
    }
}

TEST_F(BasePlaneDialogTest, TextThatIsNotANumberIsRefused)
{
    for (const char* typed : {"abc", "", "nan", "inf"}) {
        SCOPED_TRACE(typed);
        doc.basePlaneLevel = 1.0;
        FloorLevel* dialog = openShown(true);
        dialog->levelEdit->setText(typed);
        QString shown;
        // Closing the box from the watcher lets applyLevel return. The watcher records the text
        // the box showed.
        ModalWatcher watcher([&shown](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown = box->text();
            modal->close();
        });
        dialog->applyLevel();
        EXPECT_EQ(shown, QString("Enter a number."));
        EXPECT_DOUBLE_EQ(doc.basePlaneLevel, 1.0);
        // A refused entry leaves both the stored inches and the dialog's own value unchanged; 2.54
        // is 1 inch in centimetres.
        EXPECT_DOUBLE_EQ(dialog->levelValue, 2.54);
    }
}

TEST_F(BasePlaneDialogTest, TrackBarSetsTransparencyAndOpacity)
{
    FloorLevel* dialog = FloorLevel::open(doc, &owner, true);
    dialog->transparencyBar->setValue(30);
    EXPECT_EQ(dialog->transparencyLabel->text(), QString("30%"));
    // The opacity is 100 minus the transparency: 30 gives 70, and 100 gives 0.
    EXPECT_EQ(doc.basePlaneOpacity, 70);
    dialog->transparencyBar->setValue(100);
    EXPECT_EQ(doc.basePlaneOpacity, 0);
}

TEST_F(BasePlaneDialogTest, VisibleHidesAndShowsThePlane)
{
    FloorLevel* dialog = openShown(true);
    QTest::mouseClick(dialog->visibleBox, Qt::LeftButton);
    EXPECT_FALSE(doc.showBasePlane);
    QTest::mouseClick(dialog->visibleBox, Qt::LeftButton);
    EXPECT_TRUE(doc.showBasePlane);
}

TEST_F(BasePlaneDialogTest, SwatchShowsThePlaneColour)
{
    // Red is kept in the low byte, so 0x00FF0000 holds blue.
    doc.basePlaneColor = 0x00FF0000; // blue in the window system's order
    FloorLevel* dialog = openShown(true);
    const QImage image = dialog->grab().toImage();
    const QRect swatch = FloorLevel::swatchRect();
    // The display may hold fewer bits per channel: compare within a step.
    auto near = [](QRgb pixel, QColor expected) {
        return std::abs(qRed(pixel) - expected.red()) <= 8 &&
               std::abs(qGreen(pixel) - expected.green()) <= 8 &&
               std::abs(qBlue(pixel) - expected.blue()) <= 8;
    };
    EXPECT_TRUE(near(image.pixel(swatch.left() + 3, swatch.top() + 3), QColor(0, 0, 255)));
    EXPECT_TRUE(near(image.pixel(swatch.right() - 1, swatch.bottom() - 1), QColor(0, 0, 255)));
    EXPECT_TRUE(near(image.pixel(9, 76), Qt::white));
}

// The colour button opens the chooser: OK takes its colour (held with red in
// the low byte), Cancel leaves the plane's colour as it was.
TEST_F(BasePlaneDialogTest, ColourChooserSetsThePlaneColourOnlyOnOk)
{
    doc.basePlaneColor = 0x00C0C0C0;
    FloorLevel* dialog = openShown(true);
    QPushButton* button = dialog->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        QColor offered;
        // The test runs twice on the same plane colour. OK with red stores 0x000000FF. Cancel then
        // leaves red in place, so the second chooser starts at red and the stored value stays
        // 0x000000FF.
        ModalWatcher watcher([&](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            if (chooser) {
                offered = chooser->currentColor();
                chooser->setCurrentColor(ok ? QColor(255, 0, 0) : QColor(0, 255, 0));
                ok ? chooser->accept() : chooser->reject();
            } else {
                modal->close();
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.fired(); }));
        EXPECT_EQ(offered, ok ? QColor(192, 192, 192) : QColor(255, 0, 0))
            << "the chooser starts at the plane's colour";
        EXPECT_EQ(doc.basePlaneColor, 0x000000FFu);
    }
}

TEST_F(BasePlaneDialogTest, EveryTextShowsWholeAndNoControlCoversAnother)
{
    // Each text control must be at least as wide as its size hint and lie inside the dialog. The
    // label name is looked up with its own spelling.
    FloorLevel* dialog = openShown(false);
    QLabel* transparencyName = nullptr;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text() == "Transparancy:")
            transparencyName = label;
    ASSERT_NE(transparencyName, nullptr);
    const QList<QWidget*> texts = {dialog->visibleBox, dialog->unitLabel, transparencyName,
                                   dialog->transparencyLabel};
    for (QWidget* control : texts) {
        SCOPED_TRACE(control->metaObject()->className());
        EXPECT_GE(control->width(), control->sizeHint().width()) << "the text is cut";
        EXPECT_TRUE(dialog->rect().contains(control->geometry())) << "the control leaves the dialog";
    }
    // The centimetre label must also fit after the unit switch.
    dialog->refreshUnits(true);
    EXPECT_GE(dialog->unitLabel->width(), dialog->unitLabel->sizeHint().width());
    EXPECT_FALSE(dialog->transparencyBar->geometry().intersects(transparencyName->geometry()));
    EXPECT_FALSE(dialog->levelEdit->geometry().intersects(dialog->visibleBox->geometry()));
    EXPECT_FALSE(dialog->unitLabel->geometry().intersects(dialog->levelEdit->geometry()));
}

TEST_F(BasePlaneDialogTest, HeightShowsFromItsStartWhenOpenedAgain)
{
    // In centimetres, -1/3 inch has a long decimal text. Each time the dialog opens or is raised,
    // the cursor returns to 0 so the text shows from its start.
    doc.basePlaneLevel = -1.0 / 3.0;
    FloorLevel* dialog = openShown(true);
    ASSERT_GT(dialog->levelEdit->text().size(), 10);
    EXPECT_EQ(dialog->levelEdit->cursorPosition(), 0);
    QTest::keyClick(dialog, Qt::Key_Escape);
    processPending();
    dialog = openShown(true);
    EXPECT_EQ(dialog->levelEdit->cursorPosition(), 0);
    // Raised again while open, after a unit switch, it still starts at the front.
    dialog->levelEdit->end(false);
    FloorLevel::open(doc, &owner, false);
    EXPECT_EQ(dialog->levelEdit->cursorPosition(), 0);
}

TEST(ColourRef, RedIsInTheLowByte)
{
    // The bytes are reversed against the QColor channel order: (0x12, 0x34, 0x56) becomes
    // 0x563412.
    EXPECT_EQ(colourRef(QColor(255, 0, 0)), 0x0000FFu);
    EXPECT_EQ(colourRef(QColor(0x12, 0x34, 0x56)), 0x563412u);
    EXPECT_EQ(colourFromRef(0xC0C0C0), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(colourFromRef(0x563412), QColor(0x12, 0x34, 0x56));
}

TEST_F(BasePlaneDialogTest, EscapeClosesAndTheNextCommandCreatesANewDialog)
{
    // QPointer turns null once the dialog is deleted, which shows that Escape both closes and
    // destroys it.
    QPointer<FloorLevel> dialog = openShown(true);
    QTest::keyClick(dialog, Qt::Key_Escape);
    processPending();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(doc.basePlaneDialog, nullptr);
    // With the old dialog gone, open creates a new one and the document holds that one.
    FloorLevel* again = FloorLevel::open(doc, &owner, true);
    EXPECT_EQ(doc.basePlaneDialog, again);
}

TEST_F(BasePlaneDialogTest, DocumentClosingClosesTheDialog)
{
    QPointer<FloorLevel> dialog = openShown(true);
    doc.onCloseDocument();
    // The document drops its pointer at once, but the widget is only deleted after pending events
    // have been processed.
    EXPECT_EQ(doc.basePlaneDialog, nullptr);
    processPending();
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
