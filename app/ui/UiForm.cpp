/*
 * Builds widgets from a UiDialogTemplate. Each group becomes a plain widget or a titled group box
 * with its own grid, and each row is laid out left to right with an optional label cell before
 * each control. Every grid uses the template's widest row count, so the spare stretch column sits
 * at the same index in all groups. Once a group's rows are placed, any row holding a growing
 * control takes that stretch instead. Controls are recorded by id, and those reachable by Tab are
 * recorded in creation order.
 */
#include "app/ui/UiForm.h"

#include "app/ui/UiItemList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Drop-down lists are sized for a short entry rather than their longest one, so a list of
// several hundred names does not stretch the dialog.
constexpr int dropDownMinimumCharacters = 12;
// The minimum width of a list box, counted in average character widths.
constexpr int listBoxMinimumCharacters = 20;
// Pixels added to the rows' height for the list frame. With a 16-pixel font and 5 rows, the height
// is 16 * 5 + 6 = 86.
constexpr int listBoxFrameAllowance = 6;

QWidget* createEdit(UiControlKind kind, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    if (kind == UiControlKind::ReadOnlyEdit)
        edit->setReadOnly(true);
    if (kind == UiControlKind::NumberEdit) {
        // The validator accepts digits only, so no sign can be typed, and an empty text still
        // passes it.
        static const QRegularExpression digits(QStringLiteral("[0-9]*"));
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
    }
    return edit;
}

QWidget* createComboBox(const UiControlDesc& desc, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    const bool editable = desc.kind() == UiControlKind::ComboBox;
    combo->setEditable(editable);
    // With NoInsert, typed text stays in the field and is never added to the entries when Enter is
    // pressed.
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    // The combo box is sized from its minimum contents length, not its longest entry.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(dropDownMinimumCharacters);
    return combo;
}

QWidget* createListBox(const UiControlDesc& desc, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFontMetrics metrics = list->fontMetrics();
    list->setFixedHeight(metrics.height() * desc.rowsShown() + listBoxFrameAllowance);
    list->setMinimumWidth(metrics.averageCharWidth() * listBoxMinimumCharacters);
    return list;
}

QWidget* createPicture(const UiControlDesc& desc, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setFixedSize(desc.pictureSize());
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Qt::black);
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
    return frame;
}

bool takesFocus(const QWidget* control) {
    // Only widgets reachable by Tab join the focus chain, so labels and pictures, whose Qt default
    // is NoFocus, stay out.
    return control->focusPolicy() & Qt::TabFocus;
}

} // namespace

UiForm::UiForm(const UiDialogTemplate& dialogTemplate, QWidget* parent)
    : root(new QWidget(parent)) {
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    const int columnCount = dialogTemplate.columnCount();
    // Every group gets the same column count, so their columns line up.
    for (const UiDialogTemplate::Group& group : dialogTemplate.groups())
        addGroup(group, columnCount, root);
}

QWidget* UiForm::control(int id) const {
    const auto found = controlsById.find(id);
    return found == controlsById.end() ? nullptr : found->second;
}

void UiForm::addGroup(const UiDialogTemplate::Group& group, int columnCount, QWidget* parent) {
    QWidget* holder =
        group.title.isEmpty() ? new QWidget(parent) : new QGroupBox(group.title, parent);
    auto* grid = new QGridLayout(holder);
    if (group.title.isEmpty())
        grid->setContentsMargins(0, 0, 0, 0);
    // The last column takes what is left, so short rows stay compact on the left, unless a
    // control of the group takes it.
    grid->setColumnStretch(columnCount, 1);
    for (std::size_t row = 0; row < group.rows.size(); ++row)
        addRow(grid, static_cast<int>(row), group.rows[row], holder);
    // Growth is applied after every row is placed, because itemAtPosition needs the widgets
    // already in the grid.
    for (std::size_t row = 0; row < group.rows.size(); ++row)
        growControlsOf(grid, static_cast<int>(row), group.rows[row], columnCount);
    parent->layout()->addWidget(holder);
}

void UiForm::addRow(QGridLayout* grid, int row, const UiDialogTemplate::Row& controls,
                    QWidget* parent) {
    int column = 0;
    for (const UiControlDesc& desc : controls) {
        QWidget* control = createControl(desc, parent);
        if (desc.hasLabel()) {
            auto* label = new QLabel(desc.labelText(), parent);
            label->setBuddy(control);
            // A label beside a tall list reads best level with its first entry.
            if (desc.kind() == UiControlKind::ListBox)
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // The label takes its own cell, so the control starts one column to its right.
            grid->addWidget(label, row, column++);
        }
        grid->addWidget(control, row, column, 1, desc.columnSpan());
        column += desc.columnSpan();
        remember(desc, control);
    }
}

void UiForm::growControlsOf(QGridLayout* grid, int row, const UiDialogTemplate::Row& controls,
                            int spareColumn) {
    const bool rowGrows = std::any_of(controls.begin(), controls.end(),
                                      [](const UiControlDesc& desc) { return desc.grows(); });
    if (!rowGrows)
        return;
    grid->setRowStretch(row, 1);
    // Removing the spare column's stretch hands the extra width to the growing control. This
    // applies to the whole group once any of its rows grows.
    grid->setColumnStretch(spareColumn, 0);
    int column = 0;
    for (const UiControlDesc& desc : controls) {
        // column - 1 is the last cell this control takes: controls taking 2 and then 1 cells end
        // in cells 1 and 2.
        column += desc.cellsTaken();
        if (desc.grows())
            grid->setColumnStretch(column - 1, 1);
        else if (QLayoutItem* item = grid->itemAtPosition(row, column - 1))
            // The others of a taller row stay at its top, beside their labels.
            item->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

QWidget* UiForm::createControl(const UiControlDesc& desc, QWidget* parent) {
    QWidget* control = nullptr;
    switch (desc.kind()) {
    case UiControlKind::Label:
        control = new QLabel(desc.text(), parent);
        break;
    case UiControlKind::Edit:
    case UiControlKind::NumberEdit:
    case UiControlKind::ReadOnlyEdit:
        control = createEdit(desc.kind(), parent);
        break;
    case UiControlKind::CheckBox:
        control = new QCheckBox(desc.text(), parent);
        break;
    case UiControlKind::DropDownList:
    case UiControlKind::ComboBox:
        control = createComboBox(desc, parent);
        break;
    case UiControlKind::ListBox:
        control = createListBox(desc, parent);
        break;
    case UiControlKind::PushButton:
        control = new QPushButton(desc.text(), parent);
        break;
    case UiControlKind::Picture:
        control = createPicture(desc, parent);
        break;
    case UiControlKind::Custom:
        // A custom kind without a factory, or whose factory returns null, gets an empty
        // placeholder, so control is never null below.
        control = desc.factory() ? desc.factory()(parent) : nullptr;
        if (!control)
            control = new QWidget(parent);
        break;
    }
    // The sorted flag is set on every control as a property, for UiItemList to read.
    control->setProperty(UiItemList::sortedProperty, desc.isSorted());
    control->setEnabled(!desc.startsDisabled());
    return control;
}

void UiForm::remember(const UiControlDesc& desc, QWidget* control) {
    // Controls with noId cannot be found by id but still join the focus chain. A repeated id keeps
    // the later control.
    if (desc.id() != UiControlDesc::noId)
        controlsById[desc.id()] = control;
    // The chain follows creation order: groups top to bottom, then rows, then controls left to
    // right.
    if (takesFocus(control))
        focusChain.push_back(control);
}
