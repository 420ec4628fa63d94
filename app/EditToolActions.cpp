/*
 * Builds one checkable action per registered tool, shared by the Tools menu and a separate
 * toolbar, in an exclusive group so exactly one is checked. Triggering an action hands its tool to
 * the map screen when one exists. attachToMapScreen later copies the checked tool and the
 * tile-picked listener onto a map screen made afterwards. A Random Tile toggle, in the menu only,
 * switches the brush's random mode.
 */
#include "app/EditToolActions.h"

#include "app/CDLGTileSet.h"
#include "app/CDlgMapTiles.h"
#include "app/KeyBindings.h"
#include "app/ToolbarIcons.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/PickedTile.h"
#include "editor/catalogue/TileCatalogue.h"
#include "editor/tools/ToolRegistry.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

const QString EditToolActions::menuTitle = QStringLiteral("&Tools");

namespace {

// The Tools menu goes before the Windows menu, beside the other editing menus.
QMenu* toolsMenu(QMainWindow& frame) {
    QMenuBar* bar = frame.menuBar();
    for (QAction* entry : bar->actions()) {
        // Only entries with a submenu count, and titles compare with their ampersands, so only the
        // exact "&Tools" is reused and no second menu is made.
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
    // With no Windows menu, the Tools menu goes last.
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

QAction* EditToolActions::action(const std::string& toolId) const {
    const auto found = actions.find(toolId);
    return found != actions.end() ? found->second : nullptr;
}

void EditToolActions::attachToMapScreen() {
    MapEditor* editor = resources.mapScreen();
    if (editor == nullptr)
        return;
    editor->setTilePickedListener([this](const PickedTile& tile) { showPickedTile(tile); });
    // Every registry tool got an action in addActions, so the lookup finds one; only the checked
    // tool is handed over.
    for (EditorTool* tool : ToolRegistry::tools())
        if (action(tool->id())->isChecked())
            editor->setTool(*tool);
}

void EditToolActions::addActions(QMainWindow& frame) {
    group = new QActionGroup(this);
    group->setExclusive(true);
    QMenu* menu = toolsMenu(frame);
    for (EditorTool* tool : ToolRegistry::tools()) {
        const QString text = QString::fromStdString(tool->text());
        auto* item = new QAction(ToolbarIcons::toolIcon(tool->id()), text, group);
        item->setCheckable(true);
        KeyBindings::bind(item, tool->id());
        // ApplicationShortcut lets the key work while another editor window has focus, not only
        // the main frame.
        item->setShortcutContext(Qt::ApplicationShortcut);
        item->setStatusTip(QString::fromStdString(tool->statusTip()));
        // The tooltip name drops the mnemonic, so "&Pencil" shows as "Pencil".
        KeyBindings::showInToolTip(item, QString(text).remove(QLatin1Char('&')));
        connect(item, &QAction::triggered, this, [this, tool] { useTool(*tool); });
        actions[tool->id()] = item;
        menu->addAction(item);
        toolBar->addAction(item);
    }
    // Checked up front so attachToMapScreen finds a current tool before the person picks one.
    action(ToolRegistry::defaultTool().id())->setChecked(true);
    addRandomSwitch(menu);
}

void EditToolActions::addRandomSwitch(QMenu* menu) {
    menu->addSeparator();
    auto* item = new QAction(QStringLiteral("Ran&dom Tile"), this);
    item->setCheckable(true);
    KeyBindings::bind(item, randomTileAction);
    item->setShortcutContext(Qt::ApplicationShortcut);
    item->setStatusTip(QStringLiteral(
        "With several tiles chosen in the Tile Set browser, paint one of them at random per tile"));
    // Uses toggled, so a setChecked from code also reaches the brush of an existing map screen.
    connect(item, &QAction::toggled, this, [this](bool on) {
        if (MapEditor* editor = resources.mapScreen())
            editor->brush().setRandom(on);
    });
    actions[randomTileAction] = item;
    menu->addAction(item);
}

void EditToolActions::useTool(EditorTool& tool) {
    if (MapEditor* editor = resources.mapScreen())
        editor->setTool(tool);
    action(tool.id())->setChecked(true);
}

void EditToolActions::showPickedTile(const PickedTile& tile) {
    // Picks outside 0..numTileSets-1 are ignored. A pick of tile set 2 with shape 5 stores 5 in
    // shapeOfTileSet[2] before set 2 is shown.
    if (tile.tileSet < 0 || tile.tileSet >= TileCatalogue::numTileSets)
        return;
    browser.shapeOfTileSet[static_cast<std::size_t>(tile.tileSet)] = tile.shape;
    browser.showChosenTileSet(tile.tileSet);
    if (CDlgMapTiles* mapTiles = CDlgMapTiles::instance())
        mapTiles->showChosenTileSet(tile.tileSet);
}
