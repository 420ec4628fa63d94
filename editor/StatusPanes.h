#pragma once

#include <string>

// The status bar as the editor writes it: nine panes by index. The application shell
// installs its status bar; without one, writes go nowhere.
class StatusPanes {
public:
    // What each pane shows.
    static constexpr int messagePane = 0;  // the last map opened or saved, messages
    static constexpr int tileSetPane = 1;  // the current tile set's name
    static constexpr int columnPane = 2;   // "X %d" under the pointer
    static constexpr int rowPane = 3;      // "Y %d"
    static constexpr int widthPane = 4;    // " Width %d "
    static constexpr int heightPane = 5;   // " Height %d "
    static constexpr int systemPane = 6;   // the current graphics system
    static constexpr int undoPane = 7;     // undo records
    static constexpr int redoPane = 8;     // redo records
    static constexpr int paneCount = 9;

    virtual ~StatusPanes() = default;
    virtual void setPaneText(int index, const std::string& text) = 0;

    // The installed status bar, or null.
    static StatusPanes* instance();
    static void install(StatusPanes* panes);
    // Writes a pane of the installed status bar, if there is one.
    static void write(int index, const std::string& text);
};
