#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

// Drives real widgets the way a person does, with mouse clicks and keys, for the tests of
// the shell and its dialogs.
class UiTestDriver {
public:
    // Shows `window` if needed and waits until it is the active window, so keys reach it.
    static bool activate(QWidget* window);

    // Clicks a check box inside its click rectangle (the box and its text), as a person
    // would; the middle of a wide check box widget may lie outside it.
    static void clickCheckBox(QCheckBox* checkBox);
    static void clickButton(QAbstractButton* button);
    // Clicks into the field, replaces its whole text by typing `text`.
    static void typeInto(QLineEdit* field, const QString& text);
    // Clicks the entry at `row` of a list box.
    static void clickListEntry(QListWidget* list, int row);
    // Chooses the entry at `position` of a combo box with the keyboard (Home, then Down).
    static void chooseComboEntry(QComboBox* combo, int position);
    // Runs `action` on the next modal window that opens (one other than the modal window
    // active now), from inside its event loop; gives up after `timeoutMs`. Register before
    // the call that runs the modal window, since that call only returns when it has ended.
    static void onNextModal(std::function<void(QWidget* modal)> action, int timeoutMs = 10000);

    // Presses `key` on the widget that has the keyboard focus.
    static void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};
