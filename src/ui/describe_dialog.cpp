/*
 * Builds and runs the Qt properties dialog for a CDescribe model. The constructor places every
 * control on a scrollable page at pixel rectangles taken from the model: the rows, the point
 * edits, the unit label and the base option. It then sizes the page to cover them and fits the
 * window to the screen, and showEvent centres it. The OK button and Enter both go through onOk,
 * which either reads every field back into the model and accepts, or moves the focus along the
 * point fields. QtDescribeHost runs the dialog modally and, after an accepted close, queues the
 * edit handler on the event loop.
 */
#include "ui/describe_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QStyle>
#include <algorithm>

#include "ui/dialog_units.h"

namespace {
// The minimum page width, in dialog units.
constexpr int DialogWidthUnits = 320;

QRect editRect(const EditRect& r)
{
    return edgeRect(r.left, r.top, r.right, r.bottom);
}

// Layout text (names, titles, messages) is shown as it is: never as rich
// text, never with "&" taken as a mnemonic.
QLabel* makeLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    // Plain text keeps markup and "&" in layout names literal.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* makeField(QWidget* parent, const QRect& rect, const std::string& text, bool enabled)
{
    auto* field = new QLineEdit(layoutText(text), parent);
    field->setGeometry(rect);
    field->setEnabled(enabled);
    // Long values show from their start.
    field->setCursorPosition(0);
    return field;
}
} // namespace

CDescribeDialog::CDescribeDialog(CDescribe& model, QWidget* parent) : QDialog(parent), model(model)
{
    setWindowTitle(windowTitleText(layoutText(model.title)));
    // Every control sits at its pixel place on one page; the page scrolls
    // when the dialog would not fit on the screen.
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    // The page has no parent until setWidget takes it into the scroll area.
    page = new QWidget;
    ok = new QPushButton(QStringLiteral("OK"), page);
    ok->setGeometry(dialogUnitRect(263, 7, 50, 14));
    ok->setDefault(true);
    // The click passes the OK button itself, so onOk accepts whatever widget holds the focus.
    connect(ok, &QPushButton::clicked, this, [this] { onOk(ok); });

    // Every control must exist before the width loop below measures them.
    createRows();
    createPointEdits();
    unit = makeLabel(page, layoutText(model.unitText()));
    unit->setGeometry(edgeRect(310, 10, 380, 30));
    unit->setAlignment(Qt::AlignRight | Qt::AlignTop);
    createBaseOption();

    int width = dialogUnitRect(0, 0, DialogWidthUnits, 0).width();
    // Each child's right edge plus an 11-pixel margin can widen the page past the minimum.
    for (const QWidget* child : page->findChildren<QWidget*>())
        width = std::max(width, child->geometry().right() + 11);
    page->resize(width, model.dialogHeight());
    scroller->setWidget(page);
    fitOnScreen(scroller);
    // With the focus on OK, Enter straight away accepts the dialog.
    ok->setFocus();
}

void CDescribeDialog::fitOnScreen(QScrollArea* scroller)
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Room for the window frame around the dialog.
    const QSize room = screen ? screen->availableGeometry().size() - QSize(40, 80) : page->size();
    QSize size = page->size();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A page too tall is cut to the room available and widened by a vertical scroll bar: a 600 by
    // 2000 page with room 1880 by 1000 and bar 16 becomes 616 by 1000.
    if (size.height() > room.height())
        size = QSize(size.width() + bar, room.height());
    // A page too wide is cut likewise and gains a horizontal bar, still within the room's height.
    if (size.width() > room.width())
        size = QSize(room.width(), std::min(size.height() + bar, room.height()));
    setFixedSize(size);
    // The scroll area fills the whole dialog.
    scroller->setGeometry(rect());
}

void CDescribeDialog::showEvent(QShowEvent* event)
{
    // Centred over the main window while it is shown, else on the screen.
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect over = main && main->isVisible() ? main->frameGeometry() : screen->availableGeometry();
        // frameGeometry includes the window frame, so the frame is centred as well.
        QRect placed(QPoint(), frameGeometry().size());
        placed.moveCenter(over.center());
        const QRect free = screen->availableGeometry();
        // The max keeps std::clamp's bounds ordered when the dialog is wider than the free area;
        // it then sits at the left edge.
        placed.moveLeft(
            std::clamp(placed.left(), free.left(), std::max(free.left(), free.right() - placed.width())));
        placed.moveTop(
            std::clamp(placed.top(), free.top(), std::max(free.top(), free.bottom() - placed.height())));
        move(placed.topLeft());
    }
    QDialog::showEvent(event);
}

void CDescribeDialog::createRows()
{
    for (const DescribeRow& row : model.rows) {
        auto* label = makeLabel(page, layoutText(row.label));
        // A message row has a label but no field.
        if (row.kind == DescribeRow::Message) {
            // A message longer than its row shows whole all the same.
            const int right = std::max(row.width, 10 + label->sizeHint().width());
            label->setGeometry(edgeRect(10, row.top + 12, right, row.top + 32));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            continue;
        }
        label->setGeometry(edgeRect(10, row.top + 12, 95, row.top + 32));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // These fields are disabled and not kept in fields, so acceptReading never reads them
        // back.
        makeField(page, edgeRect(100, row.top + 10, 100 + row.width, row.top + 30), row.value, false);
    }
}

void CDescribeDialog::createPointEdits()
{
    for (const auto& [id, edit] : model.pointEdits) {
        // Only the first column gets a label, one per line of point edits.
        if (edit.column == 0) {
            auto* label = makeLabel(page, layoutText(CDescribe::pointLabel(id)));
            label->setGeometry(edgeRect(10, edit.rect.top + 2, 95, edit.rect.bottom + 2));
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        // fields is keyed by id, so iterating it runs in ascending id order.
        fields[id] = makeField(page, editRect(edit.rect), model.fieldText(id), edit.enabled);
    }
    // Tab and Enter run through the fields in id order.
    QWidget* previous = nullptr;
    for (const auto& [id, field] : fields) {
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
}

void CDescribeDialog::createBaseOption()
{
    baseChecked = model.baseChecked;
    baseBox = new QCheckBox(QStringLiteral("set Base z value"), page);
    baseBox->setGeometry(dialogUnitRect(7, 7, 68, 10));
    baseBox->setVisible(model.offerBase);
    // The box shows as checked only when the option is offered.
    baseBox->setChecked(model.offerBase && baseChecked);
    connect(baseBox, &QCheckBox::clicked, this, &CDescribeDialog::onBaseClicked);

    // The field exists even when the option is hidden, and acceptReading always reads it.
    baseEdit = makeField(page, dialogUnitRect(78, 7, 63, 13), model.fieldText(CDescribe::BaseFieldId), true);
    baseEdit->setVisible(model.offerBase && baseChecked);
}

QLineEdit* CDescribeDialog::pointField(int id) const
{
    auto it = fields.find(id);
    return it == fields.end() ? nullptr : it->second;
}

void CDescribeDialog::onBaseClicked()
{
    // The dialog's own flag leads, and the box is set to match it.
    baseChecked = !baseChecked;
    baseBox->setChecked(baseChecked);
    baseEdit->setVisible(baseChecked);
    update();
}

void CDescribeDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // What Enter does depends on which widget holds the focus.
        onOk(focusWidget());
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDescribeDialog::onOk(QWidget* focused)
{
    if (focused == ok) {
        acceptReading();
        return;
    }
    // With no point fields only the base check state is stored, and nothing typed is read.
    if (fields.empty()) {
        model.setBaseChecked(baseChecked);
        model.closeWithoutReading();
        accept();
        return;
    }
    for (const auto& [id, field] : fields) {
        if (field != focused)
            continue;
        const int next = model.nextPointEditId(id);
        // Disabled coordinate fields cannot take the focus: step on to the
        // next field that can, as the focus would land there.
        for (int candidate = next; candidate >= 0 && candidate != id;
             candidate = model.nextPointEditId(candidate)) {
            QLineEdit* target = fields[candidate];
            if (target->isEnabled()) {
                target->setFocus();
                target->selectAll();
                return;
            }
        }
        // With no enabled field ahead, the focus stays where it is.
        return;
    }
}

void CDescribeDialog::acceptReading()
{
    // Each point field's text goes into the model, then the base text and the check state, before
    // accept.
    for (const auto& [id, field] : fields)
        model.setFieldText(id, field->text().toStdString());
    model.setFieldText(CDescribe::BaseFieldId, baseEdit->text().toStdString());
    model.setBaseChecked(baseChecked);
    accept();
}

bool QtDescribeHost::showModal(CDescribe& model)
{
    // The dialog lives on the stack, and exec blocks until it is closed.
    CDescribeDialog dialog(model, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The handler runs only after OK and only when one is set.
    if (accepted && edited) {
        // A zero-delay timer runs the handler once control is back in the event loop; with parent
        // as context it is dropped if the parent is destroyed first.
        if (parent)
            QTimer::singleShot(0, parent, edited);
        else
            QTimer::singleShot(0, edited);
    }
    return accepted;
}
