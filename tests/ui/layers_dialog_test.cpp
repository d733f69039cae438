/*
 * Tests the layers dialog against a document whose layer tables are filled by hand, with a
 * PaintCounter standing in as the owner window. Each test opens the dialog through CLayers::open.
 * It then checks the rows built from the tables, the single instance the document keeps in
 * layersDialog, and how clicks, keys and reopening a layout change layerVisible and that pointer.
 * A layer's name gives it a row, its visibility the row's check, and its entry in layersUsed
 * whether the row can be changed. TearDown closes the document and runs pending events, so a
 * dialog a test leaves open is gone before the next test starts.
 */
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "doc/document.h"
#include "modal_helper.h"
#include "ui/layers_dialog.h"

namespace {

// A window standing in for the view: counts its repaints.
class PaintCounter : public QWidget {
public:
    // Tests read this after events have settled and then wait for it to rise, so an increase shows
    // a repaint caused by the dialog.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Layer 0 with items and shown, layer 1 defined without items (shown),
// layer 3 hidden and used by an item.
void fillThreeLayers(CRavloViewerDoc& doc)
{
    // Keys are layer numbers. Layer 7 has a visibility entry but no name, so it gets no row. Layer
    // 1 has no layersUsed entry, so its row is greyed.
    doc.tables.layerNames = {{0, "1 - Main"}, {1, "2 - Scenery"}, {3, "4 - Hills"}};
    doc.tables.layerVisible = {{0, true}, {1, true}, {3, false}, {7, true}};
    doc.tables.layersUsed = {{0, true}, {3, true}};
}

// Clicks on the box itself (the row is wider than its text).
void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

struct LayersDialogTest : ::testing::Test {
    CRavloViewerDoc doc{""};
    PaintCounter owner;
    // Runs before the fixture's members are destroyed, so a dialog closed here is deleted while
    // owner and doc still exist.
    void TearDown() override
    {
        doc.onCloseDocument();
        processPending();
    }
};

TEST_F(LayersDialogTest, ListsEveryLayerCheckedByVisibilityAndGreyedWhenUnused)
{
    fillThreeLayers(doc);
    CLayers* dialog = CLayers::open(doc, &owner);
    ASSERT_EQ(dialog->rows().size(), 3u);

    struct Expected {
        int layer;
        const char* name;
        bool checked, enabled;
        int top;
    };
    // Rows come in layer-number order, each 20 px high, starting at y = 40. With three rows the
    // dialog is 160 high and with none 100 (see NoLayersGivesOnlyTheOkButton), which fits 100 + 20
    // per row: 100 + 3 × 20 = 160.
    const Expected expected[] = {
        {0, "1 - Main", true, true, 40},
        {1, "2 - Scenery", true, false, 60},
        {3, "4 - Hills", false, true, 80},
    };
    for (size_t i = 0; i < 3; ++i) {
        const CLayers::LayerRow& row = dialog->rows()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(row.layer, expected[i].layer);
        EXPECT_EQ(row.checkBox->text(), QString(expected[i].name));
        EXPECT_EQ(row.checkBox->isChecked(), expected[i].checked);
        EXPECT_EQ(row.checkBox->isEnabled(), expected[i].enabled);
        EXPECT_EQ(row.checkBox->geometry(), QRect(10, expected[i].top, 290, 20));
    }
    EXPECT_EQ(dialog->height(), 160);
    EXPECT_EQ(dialog->windowTitle(), QString("Layers"));
}

TEST_F(LayersDialogTest, ManageLayersTwiceGivesOneDialog)
{
    fillThreeLayers(doc);
    CLayers* first = CLayers::open(doc, &owner);
    CLayers* second = CLayers::open(doc, &owner);
    EXPECT_EQ(first, second);
    EXPECT_EQ(doc.layersDialog, first);
    EXPECT_EQ(owner.findChildren<CLayers*>().size(), 1);
}

TEST_F(LayersDialogTest, ClickAppliesAtOnceAndRepaintsTheOwner)
{
    fillThreeLayers(doc);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    CLayers* dialog = CLayers::open(doc, &owner);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QApplication::processEvents();
    const int paintsBefore = owner.paints;

    // Layer 0 goes from true to false while layer 1's entry is untouched.
    clickBox(dialog->rows()[0].checkBox);
    EXPECT_FALSE(doc.tables.layerVisible[0]);
    EXPECT_TRUE(doc.tables.layerVisible[1]);
    // A layer the dialog does not list keeps the value it had when filled.
    EXPECT_TRUE(doc.tables.layerVisible[7]);
    // The owner's repaint comes through the event loop, so the test waits for it instead of
    // reading paints at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.paints > paintsBefore; }));

    // The hidden layer can be switched on to show its items.
    clickBox(dialog->rows()[2].checkBox);
    EXPECT_TRUE(doc.tables.layerVisible[3]);
    clickBox(dialog->rows()[0].checkBox);
    EXPECT_TRUE(doc.tables.layerVisible[0]);
}

TEST_F(LayersDialogTest, GreyedLayerCannotBeChanged)
{
    fillThreeLayers(doc);
    CLayers* dialog = CLayers::open(doc, &owner);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // Row 1 is disabled because layer 1 is not in layersUsed, so the click leaves its visibility
    // at true.
    clickBox(dialog->rows()[1].checkBox);
    EXPECT_TRUE(doc.tables.layerVisible[1]);
}

TEST_F(LayersDialogTest, NoLayersGivesOnlyTheOkButton)
{
    CLayers* dialog = CLayers::open(doc, &owner);
    EXPECT_TRUE(dialog->rows().empty());
    EXPECT_EQ(dialog->height(), 100);
    EXPECT_TRUE(dialog->findChildren<QCheckBox*>().isEmpty());
}

TEST_F(LayersDialogTest, OkAndEscapeDestroyTheDialogAndClearTheDocument)
{
    // The tables are filled again on each pass, so both keys start from the same state.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        fillThreeLayers(doc);
        QPointer<CLayers> dialog = CLayers::open(doc, &owner);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // QPointer becomes null once the widget is deleted; that is checked only after
        // processPending has run.
        QTest::keyClick(dialog, Qt::Key(key));
        processPending();
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(doc.layersDialog, nullptr);
        // The next command makes a new one.
        CLayers* again = CLayers::open(doc, &owner);
        EXPECT_EQ(doc.layersDialog, again);
        again->close();
        processPending();
        EXPECT_EQ(doc.layersDialog, nullptr);
    }
}

TEST_F(LayersDialogTest, OpeningAnotherLayoutClosesTheDialog)
{
    fillThreeLayers(doc);
    QPointer<CLayers> dialog = CLayers::open(doc, &owner);
    // A file holding only "VERSION 1" is enough to open. The document clears layersDialog at once,
    // but the widget is gone only after pending events run.
    const std::string path = testing::TempDir() + "layers_dialog_empty.mrv";
    std::ofstream(path) << "VERSION 1\n";
    ASSERT_TRUE(doc.onOpenDocument(path));
    EXPECT_EQ(doc.layersDialog, nullptr);
    processPending();
    EXPECT_TRUE(dialog.isNull());
    std::remove(path.c_str());
}

} // namespace

TEST_F(LayersDialogTest, AmpersandInALayerNameIsShownAndTakesNoKey)
{
    // Tests the label text with "&&" collapsed to "&". For "A && B" the box text is "A &&&& B",
    // which collapses back to "A && B"; for "NYO&W" it is "NYO&&W".
    doc.tables.layerNames = {{0, "NYO&W"}, {1, "A && B"}};
    doc.tables.layerVisible = {{0, true}, {1, true}};
    doc.tables.layersUsed = {{0, true}, {1, true}};
    CLayers* dialog = CLayers::open(doc, &owner);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const char* const shown[] = {"NYO&W", "A && B"};
    for (size_t i = 0; i < 2; ++i) {
        QCheckBox* box = dialog->rows()[i].checkBox;
        SCOPED_TRACE(shown[i]);
        // No Alt+letter reaches the box, and the text shows every "&".
        EXPECT_TRUE(QKeySequence::mnemonic(box->text()).isEmpty());
        EXPECT_EQ(QString(box->text()).replace("&&", "&"), QString(shown[i]));
    }
    // Alt+W leaves the layer "NYO&W" as it was.
    QTest::keyClick(dialog, Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(dialog->rows()[0].checkBox->isChecked());
    EXPECT_TRUE(doc.tables.layerVisible[0]);
}
