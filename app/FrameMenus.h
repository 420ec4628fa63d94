#pragma once

class QMainWindow;
class QMenu;
class QString;

// Menus of the main window that several parts of the shell add to, found by their titles.
class FrameMenus {
public:
    // The frame's View menu, made when no other part of the shell has made it yet.
    static QMenu* viewMenu(QMainWindow& frame);
    // The menu titled `title`, made after the others when missing.
    static QMenu* menu(QMainWindow& frame, const QString& title);
};
