/*
 * Builder calls append rows to groups. A row added while no group is open starts a new untitled
 * group, so ungrouped rows in a row share one group and a row after endGroup() starts another. The
 * queries walk every group and row.
 */
#include "app/ui/UiDialogTemplate.h"

#include <algorithm>
#include <utility>

UiDialogTemplate::UiDialogTemplate(const QString& caption) : windowCaption(caption) {}

UiDialogTemplate& UiDialogTemplate::addRow(Row controls) {
    openGroup().rows.push_back(std::move(controls));
    return *this;
}

UiDialogTemplate& UiDialogTemplate::beginGroup(const QString& title) {
    rowGroups.push_back(Group{title, {}});
    // The group stays open until endGroup(). A second beginGroup() just starts the next group.
    groupOpen = true;
    return *this;
}

UiDialogTemplate& UiDialogTemplate::endGroup() {
    groupOpen = false;
    return *this;
}

UiDialogTemplate& UiDialogTemplate::setButtons(UiDialogButtons buttons) {
    closingButtons = buttons;
    return *this;
}

UiDialogTemplate& UiDialogTemplate::setCaption(const QString& caption) {
    windowCaption = caption;
    return *this;
}

bool UiDialogTemplate::hasGrowingControl() const {
    for (const Group& group : rowGroups)
        for (const Row& row : group.rows)
            for (const UiControlDesc& control : row)
                if (control.grows())
                    return true;
    return false;
}

int UiDialogTemplate::columnCount() const {
    // Starting at 1 keeps the result at least one for an empty template. A row whose controls take
    // 2 and 1 cells counts 3.
    int widest = 1;
    for (const Group& group : rowGroups) {
        for (const Row& row : group.rows) {
            int cells = 0;
            for (const UiControlDesc& control : row)
                cells += control.cellsTaken();
            widest = std::max(widest, cells);
        }
    }
    return widest;
}

UiDialogTemplate::Group& UiDialogTemplate::openGroup() {
    // Both checks make sure a group exists before back() is called.
    if (!groupOpen || rowGroups.empty()) {
        rowGroups.push_back(Group{QString(), {}});
        groupOpen = true;
    }
    return rowGroups.back();
}
