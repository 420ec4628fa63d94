#include "app/EditToolActions.h"

#include "app/CDLGTileSet.h"
#include "app/CDlgMapTiles.h"
#include "app/CommandIds.h"
#include "app/ToolbarIcons.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/PickedTile.h"
#include "editor/catalogue/TileCatalogue.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

const QString EditToolActions::menuTitle = QStringLiteral("&Tools");

namespace {

struct ToolCommand {
    EditTool tool;
    int commandId;
    Qt::Key key;
    const char* text;
    const char* tip;
};

constexpr ToolCommand kTools[] = {
    {EditTool::paint, CommandIds::paintTool, Qt::Key_B, "&Paint",
     "Paint the current tile (Shift erases, Alt opens map objects, Ctrl picks a tile)"},
    {EditTool::erase, CommandIds::eraseTool, Qt::Key_E, "&Eraser",
     "Erase tiles of the layer chosen in the Layers dock, whatever tile set is current"},
    {EditTool::rectangleFill, CommandIds::rectangleFillTool, Qt::Key_R, "&Rectangle Fill",
     "Drag a box to fill with the current tile"},
    {EditTool::floodFill, CommandIds::floodFillTool, Qt::Key_F, "&Flood Fill",
     "Replace the clicked tile's region of equal tiles with the current tile"},
};

// The Tools menu goes before the Windows menu, beside the other editing menus.
QMenu* toolsMenu(QMainWindow& frame) {
    QMenuBar* bar = frame.menuBar();
    for (QAction* entry : bar->actions()) {
        if (entry->menu() == nullptr)
            continue;
        if (entry->text() == EditToolActions::menuTitle)
            return entry->menu();
        if (entry->text() == QStringLiteral("&Windows")) {
            auto* menu = new QMenu(EditToolActions::menuTitle, bar);
            bar->insertMenu(entry, menu);
            return menu;
        }
    }
    return bar->addMenu(EditToolActions::menuTitle);
}

} // namespace

EditToolActions::EditToolActions(EditorResources& resources, QMainWindow& frame,
                                 CDLGTileSet& browser)
    : QObject(&frame), resources(resources), browser(browser) {
    // A bar of their own, beside the standard one, which keeps its commands as they are.
    toolBar = new QToolBar(QStringLiteral("Tools"), &frame);
    toolBar->setObjectName(QStringLiteral("toolsToolbar"));
    toolBar->setIconSize(QSize(ToolbarIcons::size, ToolbarIcons::size));
    frame.addToolBar(Qt::TopToolBarArea, toolBar);
    addActions(frame);
}

void EditToolActions::attachToMapScreen() {
    MapEditor* editor = resources.mapScreen();
    if (editor == nullptr)
        return;
    editor->setTilePickedListener([this](const PickedTile& tile) { showPickedTile(tile); });
    for (const ToolCommand& command : kTools)
        if (action(command.tool)->isChecked())
            editor->setTool(command.tool);
}

void EditToolActions::addActions(QMainWindow& frame) {
    group = new QActionGroup(this);
    group->setExclusive(true);
    QMenu* menu = toolsMenu(frame);
    for (const ToolCommand& command : kTools) {
        auto* item = new QAction(ToolbarIcons::icon(command.commandId),
                                 QString::fromLatin1(command.text), group);
        item->setCheckable(true);
        item->setShortcut(QKeySequence(command.key));
        item->setStatusTip(QString::fromLatin1(command.tip));
        item->setToolTip(QStringLiteral("%1 (%2)").arg(
            QString::fromLatin1(command.text).remove(QLatin1Char('&')),
            QKeySequence(command.key).toString()));
        const EditTool tool = command.tool;
        connect(item, &QAction::triggered, this, [this, tool] { useTool(tool); });
        actions[static_cast<std::size_t>(tool)] = item;
        menu->addAction(item);
        toolBar->addAction(item);
    }
    action(EditTool::paint)->setChecked(true);
}

void EditToolActions::useTool(EditTool tool) {
    if (MapEditor* editor = resources.mapScreen())
        editor->setTool(tool);
    action(tool)->setChecked(true);
}

void EditToolActions::showPickedTile(const PickedTile& tile) {
    if (tile.tileSet < 0 || tile.tileSet >= TileCatalogue::numTileSets)
        return;
    browser.shapeOfTileSet[static_cast<std::size_t>(tile.tileSet)] = tile.shape;
    browser.showChosenTileSet(tile.tileSet);
    if (CDlgMapTiles* mapTiles = CDlgMapTiles::instance())
        mapTiles->showChosenTileSet(tile.tileSet);
}
