#pragma once

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <string>
#include <vector>

// Every key of the editor in one table: the frame's commands (the original accelerators, the
// Alt+letter browser categories and the desktop keys) and the designer tools. Menus show
// and the accelerator table and tool actions take their keys from here.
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

    static constexpr const char* checkMapAction = "check-map";
    static constexpr const char* zoomInAction = "zoom-in";
    static constexpr const char* zoomOutAction = "zoom-out";
    static constexpr const char* actualSizeAction = "actual-size";

    static const std::vector<Binding>& all();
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
};
