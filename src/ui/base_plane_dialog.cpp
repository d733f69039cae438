/*
 * Runs the modeless base plane dialog, which edits the document's base plane visibility, height,
 * transparency and colour. open keeps a single instance through document.basePlaneDialog. Values
 * flow from the document into levelValue, unitText and transparencyText, and fieldsToControls
 * copies those into the widgets. controlsToFields reads the typed height back. The document holds
 * the height in inches; it is shown multiplied by 2.54 in centimetres. Each handler writes
 * straight into the document and repaints the owner window.
 */
#include "ui/base_plane_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "ui/dialog_units.h"

namespace {
// The reciprocal of 2.54, used to turn a height typed in centimetres back into inches.
constexpr double InchesPerCentimetre = 0.39370078740157477;

double unitFactor(bool centimetres)
{
    return centimetres ? 2.54 : 1.0;
}

QString unitName(bool centimetres)
{
    return centimetres ? QStringLiteral("[cm]") : QStringLiteral("[inch]");
}

// The arrow picture of the colour button: 11 x 6 pixels, a dark triangle
// pointing down on a light background.
QPixmap arrowPicture()
{
    QImage image(11, 6, QImage::Format_RGB32);
    image.fill(QColor(0xF0, 0xF0, 0xF0));
    for (int row = 0; row < 6; ++row) {
        // Each row is two pixels narrower and one further right: row 0 is dark from x 0 to 10, row
        // 5 at x 5 only.
        const int dark = 11 - 2 * row;
        for (int x = row; x < row + dark; ++x)
            image.setPixel(x, row, qRgb(0x20, 0x20, 0x20));
    }
    return QPixmap::fromImage(image);
}
} // namespace

unsigned colourRef(const QColor& colour)
{
    // Red goes in the low byte, then green, then blue: red 255, green 0, blue 128 give 0x8000FF.
    return static_cast<unsigned>(colour.red()) | static_cast<unsigned>(colour.green()) << 8 |
           static_cast<unsigned>(colour.blue()) << 16;
}

QColor colourFromRef(unsigned value)
{
    // Bits above the blue byte are ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

FloorLevel* FloorLevel::open(CRavloViewerDoc& document, QWidget* owner, bool centimetres)
{
    // A null pointer or a dialog of another kind yields null here, and a new dialog is made.
    if (auto* open = dynamic_cast<FloorLevel*>(document.basePlaneDialog)) {
        open->raise();
        open->activateWindow();
        // Reloads the height in the current unit, so text typed but not yet applied is dropped.
        open->refreshUnits(centimetres);
        return open;
    }
    auto* dialog = new FloorLevel(document, owner, centimetres);
    document.basePlaneDialog = dialog;
    dialog->show();
    return dialog;
}

FloorLevel::FloorLevel(CRavloViewerDoc& document, QWidget* owner, bool centimetres)
    : QDialog(owner), document(&document), owner(owner), centimetres(centimetres)
{
    setWindowTitle(QStringLiteral("Base Plane Properties "));
    setModal(false);
    // levelValue is held in the unit shown, not in the document's inches.
    levelValue = document.basePlaneLevel * unitFactor(centimetres);
    unitText = unitName(centimetres);
    createControls();
    fieldsToControls();
    visibleBox->setChecked(document.showBasePlane);
    // The slider shows transparency, the complement of the stored opacity: opacity 30 gives
    // position 70.
    const int position = std::clamp(100 - document.basePlaneOpacity, 0, 100);
    // The slider starts at 0, so any other position emits valueChanged and runs
    // onTransparencyMoved, which writes 100 minus the position back into the document and repaints
    // the owner.
    transparencyBar->setValue(position);
    transparencyText = QStringLiteral("%1%").arg(position);
    fieldsToControls();
    // Sized after the controls have been created and widened.
    setFixedSize(neededSize());
}

FloorLevel::~FloorLevel()
{
    // Cleared only while the document still points at this dialog.
    if (document && document->basePlaneDialog == this)
        document->basePlaneDialog = nullptr;
}

namespace {
// Widens a control to what its text needs when the template's width is too
// small for the font in use.
void widenToText(QWidget* control)
{
    const int needed = control->sizeHint().width();
    if (control->width() < needed)
        control->resize(needed, control->height());
}
constexpr int Gap = 6;
} // namespace

void FloorLevel::createControls()
{
    auto* frame = new QGroupBox(this);
    // The frame is lowered behind the other controls; the colour swatch is painted inside it.
    frame->setGeometry(dialogUnitRect(4, 42, 31, 22));
    frame->lower();

    visibleBox = new QCheckBox(QStringLiteral("Visible"), this);
    visibleBox->setGeometry(dialogUnitRect(7, 9, 35, 10));
    widenToText(visibleBox);
    connect(visibleBox, &QCheckBox::clicked, this, &FloorLevel::onVisibleClicked);

    // Each control starts at its template place, or right of its left-hand
    // neighbour when that grew wider than the template allowed for.
    auto placeAfter = [](QWidget* control, const QWidget* left) {
        // Takes the larger of the template x and the neighbour's right edge plus Gap.
        const int x = std::max(control->x(), left->geometry().right() + Gap);
        control->move(x, control->y());
    };
    auto* zLabel = new QLabel(QStringLiteral("Z:"), this);
    zLabel->setGeometry(dialogUnitRect(55, 9, 8, 10));
    widenToText(zLabel);
    placeAfter(zLabel, visibleBox);
    levelEdit = new QLineEdit(this);
    levelEdit->setGeometry(dialogUnitRect(67, 7, 53, 12));
    placeAfter(levelEdit, zLabel);
    unitLabel = new QLabel(QStringLiteral("[inch]"), this);
    unitLabel->setGeometry(dialogUnitRect(123, 9, 26, 10));
    widenToText(unitLabel);
    placeAfter(unitLabel, levelEdit);

    auto* transparencyName = new QLabel(QStringLiteral("Transparancy:"), this);
    transparencyName->setGeometry(dialogUnitRect(7, 26, 48, 8));
    // The height comes from the font, while the width keeps the template value unless the text
    // needs more.
    transparencyName->resize(transparencyName->width(), transparencyName->sizeHint().height());
    widenToText(transparencyName);
    transparencyBar = new QSlider(Qt::Horizontal, this);
    transparencyBar->setGeometry(dialogUnitRect(53, 24, 99, 14));
    placeAfter(transparencyBar, transparencyName);
    transparencyBar->setRange(0, 100);
    transparencyBar->setTickPosition(QSlider::NoTicks);
    connect(transparencyBar, &QSlider::valueChanged, this, &FloorLevel::onTransparencyMoved);
    transparencyLabel = new QLabel(QStringLiteral("100%"), this);
    transparencyLabel->setGeometry(dialogUnitRect(104, 43, 23, 10));
    widenToText(transparencyLabel);

    colourButton = new QPushButton(this);
    colourButton->setGeometry(dialogUnitRect(23, 47, 11, 16));
    colourButton->setIcon(QIcon(arrowPicture()));
    colourButton->setIconSize(QSize(11, 6));
    // Without auto-default, a focused colour button does not take Enter, so the key reaches
    // keyPressEvent and applies the height.
    colourButton->setAutoDefault(false);
    connect(colourButton, &QPushButton::clicked, this, &FloorLevel::onColourClicked);
}

QSize FloorLevel::neededSize() const
{
    // Starts at the template size of 153 by 70 dialog units and grows to cover every direct child
    // plus Gap.
    QSize size = dialogUnitRect(0, 0, 153, 70).size();
    for (const QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        size = size.expandedTo(QSize(child->geometry().right() + Gap, child->geometry().bottom() + Gap));
    return size;
}

void FloorLevel::fieldsToControls()
{
    // Fifteen significant digits show a stored double without visible rounding.
    levelEdit->setText(QString::number(levelValue, 'g', 15));
    // The number shows from its start, however long it is.
    levelEdit->setCursorPosition(0);
    unitLabel->setText(unitText);
    transparencyLabel->setText(transparencyText);
}

bool FloorLevel::controlsToFields()
{
    bool ok = false;
    const double value = levelEdit->text().trimmed().toDouble(&ok);
    // A non-finite height would put the plane nowhere: refused like any
    // other text that is not a number.
    if (!ok || !std::isfinite(value)) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Enter a number."));
        levelEdit->setFocus();
        levelEdit->selectAll();
        return false;
    }
    // levelValue is left unchanged when the text is refused.
    levelValue = value;
    return true;
}

void FloorLevel::refreshUnits(bool inCentimetres)
{
    centimetres = inCentimetres;
    unitText = unitName(centimetres);
    if (document)
        levelValue = document->basePlaneLevel * unitFactor(centimetres);
    fieldsToControls();
    update();
}

void FloorLevel::applyLevel()
{
    if (!document || !controlsToFields())
        return;
    // Stored back in inches: 2.54 typed in centimetres becomes 1.0.
    document->basePlaneLevel = levelValue * (centimetres ? InchesPerCentimetre : 1.0);
    fieldsToControls();
    // The whole text is selected so the next height can be typed over it.
    levelEdit->selectAll();
    repaintOwner();
}

void FloorLevel::onVisibleClicked()
{
    if (!document)
        return;
    // Flips the document's flag; the check box state itself is never read.
    document->showBasePlane = !document->showBasePlane;
    repaintOwner();
}

void FloorLevel::onTransparencyMoved(int position)
{
    position = std::clamp(position, 0, 100);
    transparencyText = QStringLiteral("%1%").arg(position);
    if (document)
        document->basePlaneOpacity = 100 - position;
    fieldsToControls();
    repaintOwner();
}

void FloorLevel::onColourClicked()
{
    if (!document)
        return;
    const QColor chosen = QColorDialog::getColor(colourFromRef(document->basePlaneColor), this);
    // Checked again because the chooser is modal: the dialog may have been closed while it ran. A
    // cancelled chooser returns an invalid colour.
    if (!chosen.isValid() || !document)
        return;
    document->basePlaneColor = colourRef(chosen);
    // Only the swatch area is repainted.
    update(swatchFrame());
    repaintOwner();
}

void FloorLevel::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // A white frame with the colour one pixel inside it.
    painter.fillRect(swatchFrame(), Qt::white);
    if (document)
        painter.fillRect(swatchRect(), colourFromRef(document->basePlaneColor));
}

void FloorLevel::keyPressEvent(QKeyEvent* event)
{
    // Both Return and Enter are kept from QDialog so they apply the height and leave the dialog
    // open; Esc and other keys go on to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        applyLevel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FloorLevel::repaintOwner()
{
    if (owner)
        owner->update();
}

void FloorLevel::closeDialog()
{
    // Nulling the document first makes every later handler leave the document alone.
    document = nullptr;
    hide();
    // Deletion waits for the event loop, so code still on the stack can finish.
    deleteLater();
}

void FloorLevel::done(int result)
{
    // Every way of ending the dialog, including OK, Esc and the close box, ends here and destroys
    // the dialog instead of only hiding it.
    QDialog::done(result);
    if (document && document->basePlaneDialog == this)
        document->basePlaneDialog = nullptr;
    document = nullptr;
    deleteLater();
}
