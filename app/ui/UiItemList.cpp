/*
 * Gives combo boxes and list widgets one set of entry operations by casting the control to
 * whichever kind it is, and treating any other widget as an empty list. Each call that changes
 * entries, their data or the selection holds a QSignalBlocker on the control, so none of those
 * changes emit its signals. Each entry's integer lives under one role and starts at 0. Sorted
 * insertion reads the control's sortedProperty on every add.
 */
#include "app/ui/UiItemList.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVariant>

const char* const UiItemList::sortedProperty = "uiSortedEntries";

namespace {

// The one role each entry's integer is kept under, for both kinds of control; setData and data
// must agree on it.
constexpr int itemDataRole = Qt::UserRole;

QComboBox* asCombo(QWidget* control) {
    return qobject_cast<QComboBox*>(control);
}
const QComboBox* asCombo(const QWidget* control) {
    return qobject_cast<const QComboBox*>(control);
}
QListWidget* asList(QWidget* control) {
    return qobject_cast<QListWidget*>(control);
}
const QListWidget* asList(const QWidget* control) {
    return qobject_cast<const QListWidget*>(control);
}

// Valid positions run from 0 to count - 1, so noEntry (-1) and anything past the end fail; for a
// widget of neither kind count is 0, so every position fails.
bool inRange(int position, int count) {
    return position >= 0 && position < count;
}

} // namespace

bool UiItemList::isItemList(const QWidget* control) {
    return asCombo(control) || asList(control);
}

void UiItemList::resetContent(QWidget* control) {
    const QSignalBlocker quiet(control);
    if (QComboBox* combo = asCombo(control))
        combo->clear();
    else if (QListWidget* list = asList(control))
        list->clear();
}

int UiItemList::addString(QWidget* control, const QString& text) {
    if (!isItemList(control))
        return noEntry;
    // Blocked before inserting, so neither the insert nor the combo's own choice of its first
    // entry reaches a handler.
    const QSignalBlocker quiet(control);
    const int position = sortedPosition(control, text);
    if (QComboBox* combo = asCombo(control)) {
        combo->insertItem(position, text, QVariant(0));
        // Qt selects the first entry of an empty combo box by itself; adding entries must
        // not choose anything, so the selection stays with the caller.
        if (combo->count() == 1)
            combo->setCurrentIndex(noEntry);
    } else if (QListWidget* list = asList(control)) {
        auto* item = new QListWidgetItem(text);
        // Entries start with data 0, like the combo's QVariant(0), so data() reads 0 until setData
        // changes it.
        item->setData(itemDataRole, 0);
        list->insertItem(position, item);
    }
    return position;
}

int UiItemList::count(const QWidget* control) {
    if (const QComboBox* combo = asCombo(control))
        return combo->count();
    if (const QListWidget* list = asList(control))
        return list->count();
    return 0;
}

QString UiItemList::text(const QWidget* control, int position) {
    if (!inRange(position, count(control)))
        return QString();
    if (const QComboBox* combo = asCombo(control))
        return combo->itemText(position);
    // Reached only for a list widget, since the range check has already failed for any control of
    // neither kind.
    return asList(control)->item(position)->text();
}

void UiItemList::setData(QWidget* control, int position, int data) {
    if (!inRange(position, count(control)))
        return;
    const QSignalBlocker quiet(control);
    if (QComboBox* combo = asCombo(control))
        combo->setItemData(position, data, itemDataRole);
    else
        asList(control)->item(position)->setData(itemDataRole, data);
}

int UiItemList::data(const QWidget* control, int position) {
    if (!inRange(position, count(control)))
        return noEntry;
    const QVariant value = asCombo(control) ? asCombo(control)->itemData(position, itemDataRole)
                                            : asList(control)->item(position)->data(itemDataRole);
    return value.toInt();
}

void UiItemList::setCurrent(QWidget* control, int position) {
    const QSignalBlocker quiet(control);
    const int target = inRange(position, count(control)) ? position : noEntry;
    if (QComboBox* combo = asCombo(control)) {
        combo->setCurrentIndex(target);
    } else if (QListWidget* list = asList(control)) {
        list->setCurrentRow(target);
        // The selection is cleared as well, because current() reports a row only when its item is
        // also selected.
        if (target == noEntry)
            list->clearSelection();
        else
            list->scrollToItem(list->item(target));
    }
}

int UiItemList::current(const QWidget* control) {
    if (const QComboBox* combo = asCombo(control))
        return combo->currentIndex();
    if (const QListWidget* list = asList(control)) {
        const QListWidgetItem* item = list->currentItem();
        // A current item that is not selected counts as no entry, which matches what
        // setCurrent(noEntry) leaves.
        return item && item->isSelected() ? list->currentRow() : noEntry;
    }
    return noEntry;
}

// Scans from the top, so when texts are duplicated the lowest position wins.
int UiItemList::find(const QWidget* control, const QString& text) {
    const int entries = count(control);
    for (int position = 0; position < entries; ++position) {
        if (UiItemList::text(control, position).compare(text, Qt::CaseInsensitive) == 0)
            return position;
    }
    return noEntry;
}

int UiItemList::sortedPosition(const QWidget* control, const QString& text) {
    const int entries = count(control);
    // Unsorted controls always append at the end.
    if (!control->property(sortedProperty).toBool())
        return entries;
    // After every entry that does not sort behind the new one, so equal texts keep the
    // order they were added in.
    int position = 0;
    // Example: with entries apple, Banana, cherry and new text banana, apple and Banana compare <=
    // 0, so position rises to 2. Then cherry compares > 0 and the loop stops, giving 2.
    while (position < entries &&
           UiItemList::text(control, position).compare(text, Qt::CaseInsensitive) <= 0)
        ++position;
    return position;
}
