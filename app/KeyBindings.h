#pragma once

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <map>
#include <string>
#include <vector>

class QAction;
class QObject;

// Every key of the editor in one table: the frame's commands (the original accelerators, the
// Alt+letter browser categories and the desktop keys) and the designer tools. Menus show
// and the accelerator table and tool actions take their keys from here. The person may
// give any command other keys (Preferences > Keyboard); the table then holds those.
class KeyBindings {
public:
    struct Binding {
        // The frame command the keys run, or 0 for an action of its own.
        int commandId = 0;
        // A tool's id, or the name of another action that owns its keys ("check-map").
        std::string actionName;
        QKeyCombination keys;
        // The key a menu item names beside its text (the first binding of a command).
        bool shownInMenu = false;
    };

    // One row of the shortcut editor: a command or tool that keys can be given to.
    struct Command {
        // What key files and the settings call it ("undo", "paint").
        std::string id;
        // What the shortcut editor shows ("Edit: Undo").
        QString text;
        int commandId = 0;
        std::string actionName;
    };
    // Keys by command id; a command missing from it keeps its own.
    using KeyMap = std::map<std::string, std::vector<QKeyCombination>>;

    static constexpr const char* checkMapAction = "check-map";
    static constexpr const char* zoomInAction = "zoom-in";
    static constexpr const char* zoomOutAction = "zoom-out";
    static constexpr const char* actualSizeAction = "actual-size";

    // The table in force: the defaults with the person's keys in place of theirs.
    static const std::vector<Binding>& all();
    static const std::vector<Binding>& defaults();
    // Every command and tool, in the table's order.
    static const std::vector<Command>& commands();
    static const Command* findCommand(const std::string& id);
    static std::vector<QKeyCombination> keysOf(const Command& command);
    static std::vector<QKeyCombination> defaultKeysOf(const Command& command);

    // Puts the person's keys in force (an empty map: the defaults); ids of no command are
    // left out.
    static void setOverrides(const KeyMap& keys);
    static const KeyMap& overrides();
    // Only the commands whose keys differ from their defaults.
    static KeyMap differences(const KeyMap& keys);

    // Every key combination that runs `commandId`.
    static std::vector<QKeyCombination> keysOf(int commandId);
    // The keys of a tool or named action, or an empty sequence.
    static QKeySequence actionKeys(const std::string& actionName);
    // Every key sequence of a named action, the one a menu shows first.
    static QList<QKeySequence> allActionKeys(const std::string& actionName);
    // The text a menu shows for `commandId`'s keys; empty when it has none to show.
    static QString menuKeys(int commandId);
    // A menu item's text with its keys after a tab.
    static QString menuText(const QString& text, int commandId);

    // Gives a named action its keys now and whenever rebind() runs.
    static void bind(QAction* action, const std::string& actionName);
    // Shows `commandId`'s keys beside a menu item's text, now and whenever rebind() runs.
    static void showInMenu(QAction* action, const QString& text, int commandId);
    // A bound action's tool tip: `name` and its first key, now and whenever rebind() runs.
    static void showInToolTip(QAction* action, const QString& name);
    // Brings the keys of every bound action, menu item and tool tip under `root` up to date.
    static void rebind(QObject* root);
};
