#include "app/KeyBindings.h"

#include "app/CommandIds.h"
#include "app/EditToolActions.h"
#include "app/SelectionActions.h"
#include "editor/tools/ToolRegistry.h"

namespace {

using Binding = KeyBindings::Binding;

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

Binding command(int id, Qt::KeyboardModifiers modifiers, Qt::Key key, bool shown = false) {
    return Binding{id, std::string(), QKeyCombination(modifiers, key), shown};
}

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
    };
    for (const EditorTool* tool : ToolRegistry::tools()) {
        const QKeySequence keys(QString::fromStdString(tool->shortcut()));
        if (!keys.isEmpty())
            table.push_back(Binding{0, tool->id(), keys[0], true});
    }
    return table;
}

} // namespace

const std::vector<Binding>& KeyBindings::all() {
    static const std::vector<Binding> table = makeTable();
    return table;
}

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

QList<QKeySequence> KeyBindings::allActionKeys(const std::string& actionName) {
    QList<QKeySequence> keys;
    for (const Binding& binding : all())
        if (binding.actionName == actionName)
            keys.append(QKeySequence(binding.keys));
    return keys;
}

QString KeyBindings::menuKeys(int commandId) {
    for (const Binding& binding : all())
        if (binding.commandId == commandId && binding.shownInMenu)
            return QKeySequence(binding.keys).toString(QKeySequence::NativeText);
    return {};
}

QString KeyBindings::menuText(const QString& text, int commandId) {
    const QString keys = menuKeys(commandId);
    return keys.isEmpty() ? text : text + QLatin1Char('\t') + keys;
}
