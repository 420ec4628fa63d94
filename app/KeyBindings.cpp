/*
 * Builds the editor's key table in three layers. defaults() fixes the built-in rows once: the
 * listed frame commands and named actions, then one row for each registered tool that has a
 * shortcut. commands() lists the rows the shortcut editor offers, and currentTable() holds the
 * table in force. setOverrides() keeps only the person's keys that differ from the defaults and
 * rebuilds that table with tableWith(); every lookup reads it. bind(), showInMenu() and
 * showInToolTip() tag QActions with properties, so that rebind() can later walk a widget tree and
 * reapply the keys, the menu text and the tool tips from the new table.
 */
#include "app/KeyBindings.h"

#include "app/CommandIds.h"
#include "app/EditToolActions.h"
#include "app/ObjectActions.h"
#include "app/SelectionActions.h"
#include "editor/tools/ToolRegistry.h"

#include <QAction>
#include <QObject>
#include <QVariant>

#include <algorithm>

namespace {

using Binding = KeyBindings::Binding;
using Command = KeyBindings::Command;

// Shorthands that combine with |, as in kCtrl | kShift for the Ctrl+Shift rows.
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
// The properties rebind() finds bound actions and menu items by.
constexpr const char* kActionProperty = "kvKeyAction";
// Set by showInMenu(): the command whose keys the menu text names, and the text without keys, so
// that rebind() can rebuild the item's text from both.
constexpr const char* kMenuCommandProperty = "kvMenuCommand";
constexpr const char* kMenuTextProperty = "kvMenuText";
// Set by showInToolTip(): the name the tool tip starts with.
constexpr const char* kToolTipNameProperty = "kvToolTipName";

// A frame-command row keeps an empty action name, which is how belongsTo() and keysOf(int) tell
// command rows from named-action rows. `shown` marks the key a menu names; menuKeys() takes the
// first marked row.
Binding command(int id, Qt::KeyboardModifiers modifiers, Qt::Key key, bool shown = false) {
    return Binding{id, std::string(), QKeyCombination(modifiers, key), shown};
}

// Row order matters. tableWith() puts a command's overrides where its first row stands, and
// actionKeys()/allActionKeys() give the earliest row first. So the row listed first for a command
// is the one menus and tool tips name: zoom-in shows Ctrl+Plus, not Ctrl+Equal.
std::vector<Binding> makeTable() {
    std::vector<Binding> table = {
        // The original accelerators.
        command(CommandIds::openMapGame, kCtrl, Qt::Key_O, true),
        command(CommandIds::saveShortcut, kCtrl, Qt::Key_S, true),
        command(CommandIds::copy, kCtrl, Qt::Key_C, true),
        command(CommandIds::copy, kCtrl, Qt::Key_Insert),
        command(CommandIds::cut, kCtrl, Qt::Key_X, true),
        command(CommandIds::cut, kShift, Qt::Key_Delete),
        command(CommandIds::paste, kShift, Qt::Key_Insert),
        command(CommandIds::paste, kCtrl, Qt::Key_V, true),
        // The Tile Set browser's categories.
        command(CommandIds::categoryHouses, kAlt, Qt::Key_H),
        command(CommandIds::categoryBuildings, kAlt, Qt::Key_B),
        command(CommandIds::categoryGround, kAlt, Qt::Key_G),
        command(CommandIds::categoryCaves, kAlt, Qt::Key_C),
        command(CommandIds::categoryMisc, kAlt, Qt::Key_M),
        command(CommandIds::categoryTrees, kAlt, Qt::Key_T),
        command(CommandIds::categoryObjects, kAlt, Qt::Key_O),
        command(CommandIds::categoryFloors, kAlt, Qt::Key_F),
        command(CommandIds::categoryRuins, kAlt, Qt::Key_R),
        // The keys of desktop programs.
        command(CommandIds::createNewMap, kCtrl, Qt::Key_N, true),
        command(CommandIds::saveAs, kCtrl | kShift, Qt::Key_S, true),
        command(CommandIds::exportImage, kCtrl | kShift, Qt::Key_E, true),
        command(CommandIds::preferences, kCtrl, Qt::Key_Comma, true),
        command(CommandIds::undo, kCtrl, Qt::Key_Z, true),
        command(CommandIds::redo, kCtrl, Qt::Key_Y, true),
        command(CommandIds::redo, kCtrl | kShift, Qt::Key_Z),
        Binding{0, KeyBindings::checkMapAction, QKeyCombination(Qt::Key_F7), true},
        Binding{0, KeyBindings::zoomInAction, QKeyCombination(kCtrl, Qt::Key_Plus), true},
        Binding{0, KeyBindings::zoomInAction, QKeyCombination(kCtrl, Qt::Key_Equal), false},
        Binding{0, KeyBindings::zoomOutAction, QKeyCombination(kCtrl, Qt::Key_Minus), true},
        Binding{0, KeyBindings::actualSizeAction, QKeyCombination(kCtrl, Qt::Key_0), true},
        Binding{0, EditToolActions::randomTileAction, QKeyCombination(Qt::Key_D), true},
        // The selection.
        Binding{0, SelectionActions::deleteAction, QKeyCombination(Qt::Key_Delete), true},
        Binding{0, SelectionActions::selectAllAction, QKeyCombination(kCtrl, Qt::Key_A), true},
        Binding{0, SelectionActions::selectNoneAction, QKeyCombination(kCtrl | kShift, Qt::Key_A),
                true},
        Binding{0, SelectionActions::escapeAction, QKeyCombination(Qt::Key_Escape), true},
        Binding{0, SelectionActions::selectSameAction, QKeyCombination(kCtrl, Qt::Key_M), true},
        Binding{0, SelectionActions::replaceAction, QKeyCombination(kCtrl, Qt::Key_H), true},
        // Links as a way through the maps.
        Binding{0, ObjectActions::goToDestinationAction, QKeyCombination(kCtrl, Qt::Key_Return),
                true},
        Binding{0, ObjectActions::backAction, QKeyCombination(kAlt, Qt::Key_Left), true},
        Binding{0, ObjectActions::forwardAction, QKeyCombination(kAlt, Qt::Key_Right), true},
    };
    // Each tool adds one row, with its id as the action name, from the first combination of its
    // shortcut string. A tool whose shortcut parses to an empty sequence gets no row here, but
    // makeCommands still lists it.
    for (const EditorTool* tool : ToolRegistry::tools()) {
        const QKeySequence keys(QString::fromStdString(tool->shortcut()));
        if (!keys.isEmpty())
            table.push_back(Binding{0, tool->id(), keys[0], true});
    }
    return table;
}

// One shortcut-editor row and its owner: a nonzero commandId for a frame command, or 0 with
// actionName for a named action. `id` is the name that key files and the settings use.
struct CommandName {
    int commandId;
    const char* actionName;
    const char* id;
    const char* text;
};

// commands() lists these in this order, with the tools after them.
constexpr CommandName commandNames[] = {
    {CommandIds::createNewMap, nullptr, "new-map", "File: New Map"},
    {CommandIds::openMapGame, nullptr, "open", "File: Open"},
    {CommandIds::saveShortcut, nullptr, "save", "File: Save"},
    {CommandIds::saveAs, nullptr, "save-as", "File: Save As"},
    {CommandIds::exportImage, nullptr, "export-image", "File: Export As Image"},
    {CommandIds::undo, nullptr, "undo", "Edit: Undo"},
    {CommandIds::redo, nullptr, "redo", "Edit: Redo"},
    {CommandIds::preferences, nullptr, "preferences", "Edit: Preferences"},
    {0, KeyBindings::checkMapAction, KeyBindings::checkMapAction, "View: Check Map"},
    {0, KeyBindings::zoomInAction, KeyBindings::zoomInAction, "View: Zoom In"},
    {0, KeyBindings::zoomOutAction, KeyBindings::zoomOutAction, "View: Zoom Out"},
    {0, KeyBindings::actualSizeAction, KeyBindings::actualSizeAction, "View: Actual Size"},
    {CommandIds::categoryHouses, nullptr, "category-houses", "Tile Set: Houses"},
    {CommandIds::categoryBuildings, nullptr, "category-buildings", "Tile Set: Buildings"},
    {CommandIds::categoryGround, nullptr, "category-ground", "Tile Set: Ground"},
    {CommandIds::categoryCaves, nullptr, "category-caves", "Tile Set: Caves"},
    {CommandIds::categoryMisc, nullptr, "category-misc", "Tile Set: Misc"},
    {CommandIds::categoryTrees, nullptr, "category-trees", "Tile Set: Trees"},
    {CommandIds::categoryObjects, nullptr, "category-objects", "Tile Set: Objects"},
    {CommandIds::categoryFloors, nullptr, "category-floors", "Tile Set: Floors"},
    {CommandIds::categoryRuins, nullptr, "category-ruins", "Tile Set: Ruins"},
    {0, SelectionActions::deleteAction, SelectionActions::deleteAction, "Edit: Delete"},
    {0, SelectionActions::selectAllAction, SelectionActions::selectAllAction, "Edit: Select All"},
    {0, SelectionActions::selectNoneAction, SelectionActions::selectNoneAction,
     "Edit: Select None"},
    {0, SelectionActions::selectSameAction, SelectionActions::selectSameAction,
     "Edit: Select Same Tile"},
    {0, SelectionActions::replaceAction, SelectionActions::replaceAction, "Edit: Replace Tile"},
    {0, SelectionActions::escapeAction, SelectionActions::escapeAction,
     "Edit: Drop Paste or Selection"},
    {0, EditToolActions::randomTileAction, EditToolActions::randomTileAction, "Tools: Random Tile"},
    {0, ObjectActions::goToDestinationAction, ObjectActions::goToDestinationAction,
     "Go: Go to Destination"},
    {0, ObjectActions::backAction, ObjectActions::backAction, "Go: Back"},
    {0, ObjectActions::forwardAction, ObjectActions::forwardAction, "Go: Forward"},
    {CommandIds::copy, nullptr, "copy", "Copy (does nothing)"},
    {CommandIds::cut, nullptr, "cut", "Cut (does nothing)"},
    {CommandIds::paste, nullptr, "paste", "Paste (does nothing)"},
};

// Tools get commandId 0 and their id as the action name, which matches the rows makeTable gives
// them. The '&' mnemonic markers are removed from their menu text.
std::vector<Command> makeCommands() {
    std::vector<Command> all;
    for (const CommandName& name : commandNames)
        all.push_back(Command{name.id, QString::fromLatin1(name.text), name.commandId,
                              name.actionName != nullptr ? name.actionName : ""});
    for (const EditorTool* tool : ToolRegistry::tools())
        all.push_back(Command{tool->id(),
                              QStringLiteral("Tools: ") +
                                  QString::fromStdString(tool->text()).remove(QLatin1Char('&')),
                              0, tool->id()});
    return all;
}

// A command with a nonzero id owns only the rows with that id and no action name. A named action
// owns only the rows with id 0 and the same name.
bool belongsTo(const Binding& binding, const Command& command) {
    return command.commandId != 0
               ? binding.commandId == command.commandId && binding.actionName.empty()
               : binding.commandId == 0 && binding.actionName == command.actionName;
}

// The keys come in table order, so the first is the one the table lists first for that command.
std::vector<QKeyCombination> keysIn(const std::vector<Binding>& table, const Command& command) {
    std::vector<QKeyCombination> keys;
    for (const Binding& binding : table)
        if (belongsTo(binding, command))
            keys.push_back(binding.keys);
    return keys;
}

// Function-local statics are built on first use, so the defaults and the tool registry they read
// are not needed before then.
KeyBindings::KeyMap& currentOverrides() {
    static KeyBindings::KeyMap keys;
    return keys;
}

// Holds a copy of the defaults until setOverrides() replaces it.
std::vector<Binding>& currentTable() {
    static std::vector<Binding> table = KeyBindings::defaults();
    return table;
}

// The defaults, with each overridden command's rows in place of its first default row.
std::vector<Binding> tableWith(const KeyBindings::KeyMap& keys) {
    // `placed` records the commands whose override rows are already in, so their later default
    // rows are dropped. For example, redo has Ctrl+Y and Ctrl+Shift+Z; an override {Ctrl+R} puts
    // one Ctrl+R row where Ctrl+Y stood and drops the Ctrl+Shift+Z row.
    std::vector<Binding> table;
    std::vector<std::string> placed;
    for (const Binding& binding : KeyBindings::defaults()) {
        // If several commands claim the row, the last one wins. A row that no command claims, or
        // whose command has no override, is kept as it is.
        const Command* owner = nullptr;
        for (const Command& command : KeyBindings::commands())
            if (belongsTo(binding, command))
                owner = &command;
        const auto given = owner != nullptr ? keys.find(owner->id) : keys.end();
        if (given == keys.end()) {
            table.push_back(binding);
            continue;
        }
        if (std::find(placed.begin(), placed.end(), owner->id) != placed.end())
            continue;
        placed.push_back(owner->id);
        // The first given key becomes the one a menu shows. An empty list leaves the command with
        // no rows at all.
        bool first = true;
        for (const QKeyCombination combination : given->second) {
            table.push_back(Binding{binding.commandId, binding.actionName, combination, first});
            first = false;
        }
    }
    // Commands without keys of their own take the ones given them at the end.
    for (const auto& [id, combinations] : keys) {
        const Command* command = KeyBindings::findCommand(id);
        // An id already placed was handled in the pass above. An id that names no command has
        // nothing to give rows to.
        if (command == nullptr || std::find(placed.begin(), placed.end(), id) != placed.end())
            continue;
        bool first = true;
        for (const QKeyCombination combination : combinations) {
            table.push_back(Binding{command->commandId, command->actionName, combination, first});
            first = false;
        }
    }
    return table;
}

} // namespace

// Built once, from the tools the registry lists at the first call.
const std::vector<Binding>& KeyBindings::defaults() {
    static const std::vector<Binding> table = makeTable();
    return table;
}

const std::vector<Binding>& KeyBindings::all() {
    return currentTable();
}

const std::vector<Command>& KeyBindings::commands() {
    static const std::vector<Command> all = makeCommands();
    return all;
}

// A linear search. The pointer points into the static list from commands(), so it stays valid.
const Command* KeyBindings::findCommand(const std::string& id) {
    for (const Command& command : commands())
        if (command.id == id)
            return &command;
    return nullptr;
}

std::vector<QKeyCombination> KeyBindings::keysOf(const Command& command) {
    return keysIn(all(), command);
}

std::vector<QKeyCombination> KeyBindings::defaultKeysOf(const Command& command) {
    return keysIn(defaults(), command);
}

// Unknown ids are dropped first. differences() then drops any command whose keys equal its
// defaults, so overrides() holds only real changes. The table is rebuilt from the defaults each
// time, not from the previous table; an empty map restores the defaults.
void KeyBindings::setOverrides(const KeyMap& keys) {
    KeyMap known;
    for (const auto& [id, combinations] : keys)
        if (findCommand(id) != nullptr)
            known[id] = combinations;
    currentOverrides() = differences(known);
    currentTable() = tableWith(currentOverrides());
}

const KeyBindings::KeyMap& KeyBindings::overrides() {
    return currentOverrides();
}

// Compares whole lists, order included, so redo given Ctrl+Shift+Z then Ctrl+Y differs from its
// defaults and is kept. An empty list for a command that has no default keys equals its defaults
// and is dropped.
KeyBindings::KeyMap KeyBindings::differences(const KeyMap& keys) {
    KeyMap changed;
    for (const auto& [id, combinations] : keys)
        if (const Command* command = findCommand(id))
            if (combinations != defaultKeysOf(*command))
                changed[id] = combinations;
    return changed;
}

// Unlike keysOf(const Command&), this looks only at frame-command rows, by id.
std::vector<QKeyCombination> KeyBindings::keysOf(int commandId) {
    std::vector<QKeyCombination> keys;
    for (const Binding& binding : all())
        if (binding.commandId == commandId && binding.actionName.empty())
            keys.push_back(binding.keys);
    return keys;
}

QKeySequence KeyBindings::actionKeys(const std::string& actionName) {
    for (const Binding& binding : all())
        if (binding.actionName == actionName)
            return QKeySequence(binding.keys);
    return {};
}

// The keys come in table order, so setShortcuts() in bind() and rebind() makes the first one the
// action's primary shortcut, the one updateToolTip() names.
QList<QKeySequence> KeyBindings::allActionKeys(const std::string& actionName) {
    QList<QKeySequence> keys;
    for (const Binding& binding : all())
        if (binding.actionName == actionName)
            keys.append(QKeySequence(binding.keys));
    return keys;
}

// Override rows mark their first key as shown, so a changed command's menu names its new first
// key.
QString KeyBindings::menuKeys(int commandId) {
    for (const Binding& binding : all())
        if (binding.commandId == commandId && binding.shownInMenu)
            return QKeySequence(binding.keys).toString(QKeySequence::NativeText);
    return {};
}

// For example, "Undo" with Ctrl+Z gives "Undo", a tab, then "Ctrl+Z"; when the command has no
// shown key, the text stays as given.
QString KeyBindings::menuText(const QString& text, int commandId) {
    const QString keys = menuKeys(commandId);
    return keys.isEmpty() ? text : text + QLatin1Char('\t') + keys;
}

// The stored name lets rebind() give this action its keys again later.
void KeyBindings::bind(QAction* action, const std::string& actionName) {
    action->setProperty(kActionProperty, QString::fromStdString(actionName));
    action->setShortcuts(allActionKeys(actionName));
}

void KeyBindings::showInMenu(QAction* action, const QString& text, int commandId) {
    action->setProperty(kMenuCommandProperty, commandId);
    action->setProperty(kMenuTextProperty, text);
    action->setText(menuText(text, commandId));
}

namespace {

// Uses the action's primary shortcut as it stands, so the tip is current only once the shortcuts
// are set.
void updateToolTip(QAction* action) {
    const QString name = action->property(kToolTipNameProperty).toString();
    const QKeySequence key = action->shortcut();
    action->setToolTip(key.isEmpty() ? name
                                     : QStringLiteral("%1 (%2)").arg(
                                           name, key.toString(QKeySequence::NativeText)));
}

} // namespace

void KeyBindings::showInToolTip(QAction* action, const QString& name) {
    action->setProperty(kToolTipNameProperty, name);
    updateToolTip(action);
}

// Reaches only actions that are children of `root`. The three properties are handled
// independently, and an action may carry any of them. Shortcuts are set before the tool tip is
// updated, so the tip names the new key.
void KeyBindings::rebind(QObject* root) {
    for (QAction* action : root->findChildren<QAction*>()) {
        const QVariant name = action->property(kActionProperty);
        if (name.isValid())
            action->setShortcuts(allActionKeys(name.toString().toStdString()));
        if (action->property(kToolTipNameProperty).isValid())
            updateToolTip(action);
        const QVariant command = action->property(kMenuCommandProperty);
        if (command.isValid())
            action->setText(
                menuText(action->property(kMenuTextProperty).toString(), command.toInt()));
    }
}
