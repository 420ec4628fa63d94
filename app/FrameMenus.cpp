#include "app/FrameMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

QMenu* FrameMenus::viewMenu(QMainWindow& frame) {
    return menu(frame, QStringLiteral("&View"));
}

QMenu* FrameMenus::menu(QMainWindow& frame, const QString& title) {
    for (QAction* action : frame.menuBar()->actions())
        if (action->menu() != nullptr && action->text() == title)
            return action->menu();
    return frame.menuBar()->addMenu(title);
}
