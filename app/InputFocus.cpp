/*
 * Sorts the focused widget by its class through qobject_cast. isEditingText covers the widgets
 * that take typed text, and takesNavigationKeys adds every combo box and item view to those.
 */
#include "app/InputFocus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool InputFocus::isEditingText(const QWidget* focus) {
    if (focus == nullptr)
        return false;
    // An editable combo box counts as typing; a read-only one counts only in takesNavigationKeys.
    if (const auto* combo = qobject_cast<const QComboBox*>(focus))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(focus) != nullptr ||
           qobject_cast<const QTextEdit*>(focus) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(focus) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(focus) != nullptr;
}

bool InputFocus::takesNavigationKeys(const QWidget* focus) {
    return isEditingText(focus) || qobject_cast<const QComboBox*>(focus) != nullptr ||
           qobject_cast<const QAbstractItemView*>(focus) != nullptr;
}
