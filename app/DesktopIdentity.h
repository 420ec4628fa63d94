#pragma once

#include <QString>

// How desktops know the editor's windows: the desktop entry they belong to (so docks and
// task bars group them under the menu entry and its icon) and the window icon.
class DesktopIdentity {
public:
    // The desktop entry's name without ".desktop" (the AppStream id).
    static QString desktopFileName();
    // The icon's name in the icon theme.
    static constexpr const char* iconName = "kvmapmaker";

    // Applies both to the application; call once a QGuiApplication exists. The icon comes
    // from the installed theme, else from the SVG built into the program.
    static void apply();
};
