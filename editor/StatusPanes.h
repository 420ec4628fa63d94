#pragma once

#include <string>

// The status bar as the editor writes it: nine panes by index. The application shell
// installs its status bar; without one, writes go nowhere.
class StatusPanes {
public:
    static constexpr int paneCount = 9;

    virtual ~StatusPanes() = default;
    virtual void setPaneText(int index, const std::string& text) = 0;

    // The installed status bar, or null.
    static StatusPanes* instance();
    static void install(StatusPanes* panes);
    // Writes a pane of the installed status bar, if there is one.
    static void write(int index, const std::string& text);
};
