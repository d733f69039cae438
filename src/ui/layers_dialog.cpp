/*
 * A modeless dialog with one check box per named layer, whose clicks write layer visibility back
 * into the document's tables and repaint the owner widget. open() keeps a single dialog per
 * document through document.layersDialog; fill() copies names, visibility and use flags, and
 * createControls() builds one box per copied row, so fill() must run first. The destructor and
 * done() clear that registration when it still points here.
 */
#include "ui/layers_dialog.h"

#include <QCheckBox>
#include <QPushButton>

#include "ui/dialog_units.h"

namespace {
constexpr int DialogWidthUnits = 309;
}

CLayers* CLayers::open(CRavloViewerDoc& document, QWidget* owner)
{
    // The dynamic_cast yields null both when no dialog is registered and when the registered
    // object is not a CLayers; only then is a new one built.
    if (auto* open = dynamic_cast<CLayers*>(document.layersDialog)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* dialog = new CLayers(document, owner);
    // Registered at once, so a second call to open() raises this dialog instead of making another.
    document.layersDialog = dialog;
    dialog->fill();
    dialog->createControls();
    dialog->show();
    return dialog;
}

CLayers::CLayers(CRavloViewerDoc& document, QWidget* owner)
    : QDialog(owner), owner(owner), document(&document)
{
    setWindowTitle(QStringLiteral("Layers"));
    setModal(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(dialogUnitRect(252, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CLayers::~CLayers()
{
    if (document && document->layersDialog == this)
        document->layersDialog = nullptr;
}

void CLayers::fill()
{
    layerRows.clear();
    for (const auto& [layer, name] : document->tables.layerNames)
        layerRows.push_back({layer, layoutText(name), nullptr});
    visibleCopy = document->tables.layerVisible;
    usedCopy = document->tables.layersUsed;
}

void CLayers::createControls()
{
    for (size_t i = 0; i < layerRows.size(); ++i) {
        LayerRow& row = layerRows[i];
        // Rows sit 20 units apart from 40: the third row (i = 2) spans 80 to 100.
        const int top = 40 + 20 * static_cast<int>(i);
        row.checkBox = new QCheckBox(literalButtonText(row.name), this);
        row.checkBox->setGeometry(edgeRect(10, top, 300, top + 20));
        row.checkBox->setChecked(visibleCopy[row.layer]);
        // A layer not marked used shows its box greyed out, so its visibility cannot be changed
        // here.
        row.checkBox->setEnabled(usedCopy[row.layer]);
        connect(row.checkBox, &QCheckBox::clicked, this, &CLayers::onCheckBoxClicked);
    }
    // The height grows by 20 per row plus 100: three layers give 160.
    setFixedSize(dialogUnitRect(0, 0, DialogWidthUnits, 0).width(),
                 20 * static_cast<int>(layerRows.size()) + 100);
}

void CLayers::onCheckBoxClicked()
{
    // Every box is read again, not just the clicked one, and the whole copy replaces the
    // document's map.
    for (const LayerRow& row : layerRows)
        visibleCopy[row.layer] = row.checkBox->isChecked();
    if (document)
        document->tables.layerVisible = visibleCopy;
    if (owner)
        owner->update();
}

void CLayers::closeDialog()
{
    // With document null, the destructor leaves the document's layersDialog pointer as it is.
    document = nullptr;
    hide();
    deleteLater();
}

void CLayers::done(int result)
{
    QDialog::done(result);
    if (document && document->layersDialog == this)
        document->layersDialog = nullptr;
    document = nullptr;
    deleteLater();
}
