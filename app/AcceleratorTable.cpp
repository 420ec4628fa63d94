/*
 * Maps key combinations to command ids and, as an application-wide event filter, turns matching
 * key events into command runs. A ShortcutOverride for a bound key is accepted and swallowed so
 * that no shortcut or mnemonic takes it, and the KeyPress that follows runs the command. Events
 * count only when they target a widget while no modal widget is active, and then only if that
 * widget is in the table's window or the focused widget is not editing text.
 */
#include "app/AcceleratorTable.h"

#include "app/InputFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

AcceleratorTable::AcceleratorTable(QWidget* window, CommandRunner runner)
    : QObject(window), window(window), runCommand(std::move(runner)) {
    // Filtering at the application level sees the key events of every window before their targets
    // do; the destructor removes the filter again.
    qApp->installEventFilter(this);
}

AcceleratorTable::~AcceleratorTable() {
    qApp->removeEventFilter(this);
}

void AcceleratorTable::add(QKeyCombination keys, int commandId) {
    // Keys are stored as their combined int, so adding a combination again replaces its command.
    commands[keys.toCombined()] = commandId;
}

int AcceleratorTable::commandOf(QKeyCombination keys) const {
    const auto found = commands.find(keys.toCombined());
    // 0 stands for unbound, so a command with id 0 could never be run through the table.
    return found != commands.end() ? found->second : 0;
}

std::vector<QKeyCombination> AcceleratorTable::keys() const {
    std::vector<QKeyCombination> all;
    for (const auto& [combined, command] : commands)
        all.push_back(QKeyCombination::fromCombined(combined));
    return all;
}

bool AcceleratorTable::reachesWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || QApplication::activeModalWidget() != nullptr)
        return false;
    if (widget->window() == window)
        return true;
    return !InputFocus::isEditingText(QApplication::focusWidget());
}

bool AcceleratorTable::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    if (!reachesWindow(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Dropping the keypad flag makes keypad keys match main-keyboard bindings: Ctrl+Keypad 1 looks
    // up as Ctrl+1.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const int command = commandOf(QKeyCombination(modifiers, static_cast<Qt::Key>(key->key())));
    if (command == 0)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claiming the key keeps shortcuts and mnemonics away; the press follows.
        key->accept();
        return true;
    }
    // Auto-repeats of a bound key are still consumed, but only the first press runs the command.
    if (!key->isAutoRepeat())
        runCommand(command);
    return true;
}
