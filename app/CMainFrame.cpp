/*
 * The main window of the editor: it builds the menus, toolbar, status bar, the one map view and
 * the docks, and sends every command id through runCommand, whether it comes from a menu, a
 * toolbar button, an accelerator or a helper's callback. Actions are kept in `actions` by command
 * id, so the menus create them first and the toolbar reuses them. Work that needs the map screen
 * waits for the view's afterEngineStart callback. A subscription to the map document keeps the
 * window's modified mark, the Undo and Redo texts and the view checkmarks current through
 * refreshEditState. Unsaved changes are confirmed before a new map and before closing.
 */
#include "app/CMainFrame.h"
#include "editor/StatusPanes.h"

#include "app/Settings.h"

#include "app/AcceleratorTable.h"
#include "app/CKVMapMakerDoc.h"
#include "app/CKVMapMakerView.h"
#include "app/CommandIds.h"
#include "app/EditToolActions.h"
#include "app/HistoryDock.h"
#include "app/ImageExport.h"
#include "app/KeyBindings.h"
#include "app/KeyMapFile.h"
#include "app/LayersDock.h"
#include "app/MapCheckDock.h"
#include "app/MapScrollKeys.h"
#include "app/MapsDock.h"
#include "app/ObjectActions.h"
#include "app/ObjectPropertiesDock.h"
#include "app/OverviewDock.h"
#include "app/PreferencesDialog.h"
#include "app/SelectionActions.h"
#include "app/SelectionOverlay.h"
#include "app/ShellStatusBar.h"
#include "app/TerrainsDock.h"
#include "app/ToolbarIcons.h"
#include "app/ViewZoom.h"
#include "app/WalkGridRun.h"
#include "app/WindowGeometry.h"
#include "app/WorldViewDock.h"
#include "app/ui/UiAnswerer.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/MapEditor.h"
#include "engine/gfx/GraphicsSystem.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QProcess>
#include <QStatusTipEvent>
#include <QToolBar>

#include <cstdio>

namespace {

// Masks a QRgb down to its red, green and blue bytes, dropping alpha, before the colour reaches
// the map editor.
constexpr QRgb kRgbBits = 0xffffff;

// One toolbar entry; an id of 0 makes a separator and carries no prompt.
struct ToolButton {
    int id;
    const char* prompt;
};

// Left to right; 0 is a separator. The prompts are also the tooltips.
constexpr ToolButton toolButtons[] = {
    {CommandIds::saveMap, "Save the current map"},
    {CommandIds::openMapFile, "Open a new map from a file"},
    {0, nullptr},
    {CommandIds::createNewMap, "create a new blank map"},
    {CommandIds::openTileSetBrowser, "Open the Map Tile Browser Dialog"},
    {CommandIds::runWalkGrid, "Set Imapssable Utility"},
    {0, nullptr},
    {CommandIds::toggleGrid, "Show Map Grid"},
    {CommandIds::toggleImpassables, "Show Map Impassables"},
    {CommandIds::fillMap, "Fill Map With Current Tile"},
    {0, nullptr},
    {CommandIds::undo, "Undo Last Tile"},
    {CommandIds::redo, "Redo Last Tile"},
};

// One menu entry: `text` is the label with its '&' mnemonic and `prompt` becomes the status tip.
struct MenuCommand {
    int id;
    const char* text;
    const char* prompt;
};

// File menu entries in order; the Recent Maps submenu, a separator and Exit follow them.
constexpr MenuCommand fileCommands[] = {
    {CommandIds::createNewMap, "&New Map...", "create a new blank map"},
    {CommandIds::openMapGame, "&Open...", "Open a map file"},
    {CommandIds::saveShortcut, "&Save", "Save the current map to its file"},
    {CommandIds::saveAs, "Save &As...", "Save the current map under a new name"},
    {CommandIds::exportImage, "Export As &Image...", "Save a picture of the map as PNG or BMP"},
};

// These start disabled; refreshEditState enables them and appends the name of the next step.
constexpr MenuCommand editCommands[] = {
    {CommandIds::undo, "&Undo", "Undo Last Tile"},
    {CommandIds::redo, "&Redo", "Redo Last Tile"},
};

// Both toggles are checkable and start checked; refreshEditState then sets them from the editor's
// flags.
constexpr MenuCommand viewCommands[] = {
    {CommandIds::toggleGrid, "Map &Grid", "Show Map Grid"},
    {CommandIds::toggleImpassables, "&Impassables", "Show Map Impassables"},
};

// The browser category each Alt+letter command chooses, by its number among the categories.
struct BrowserCategory {
    int commandId;
    // Passed to selectBrowserCategory; no command in this table uses number 2.
    int keyNumber;
};

// runCommand searches this table before its switch, so these ids never reach the switch or the
// view.
constexpr BrowserCategory browserCategories[] = {
    {CommandIds::categoryHouses, 0},  {CommandIds::categoryBuildings, 1},
    {CommandIds::categoryGround, 3},  {CommandIds::categoryCaves, 4},
    {CommandIds::categoryMisc, 5},    {CommandIds::categoryTrees, 6},
    {CommandIds::categoryObjects, 7}, {CommandIds::categoryFloors, 8},
    {CommandIds::categoryRuins, 9},
};

// Returns the absolute path of the first listed subdirectory named "Maps" in any case, for example
// ".../data/maps"; with no such folder it returns the data directory itself.
QString mapsFolderOf(const QString& dataDirectory) {
    const QDir data(dataDirectory);
    // Trees copied from Windows may spell it "maps".
    for (const QString& name : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name.compare(QLatin1String("Maps"), Qt::CaseInsensitive) == 0)
            return data.absoluteFilePath(name);
    return data.absolutePath();
}

} // namespace

const QString CMainFrame::windowTitleText =
    QStringLiteral("MapMaker Adv v1.1 Beta - KVMapMaker for Linux, demo data edition");
const QString CMainFrame::readMeText = QStringLiteral(
    "This is a Beta of the Advanced Map Maker.\nThere are Many Features still to add.\n\n"
    "If you have comments or questions please post them\non the forum or send email to "
    "the KVMapMaker project's issue tracker.");
const QString CMainFrame::readMeCaption = QStringLiteral("Read Me");
// Pairs a description with its pattern, separated by '|', and ends with "||"; the map file filter
// is the same string.
const QString CMainFrame::gameFilter = QStringLiteral("Maps (*.map)|*.map|All files (*)|*||");
const QString CMainFrame::mapFileFilter = gameFilter;
const QString CMainFrame::fileErrorCaption = QStringLiteral("Filename Error");
const QString CMainFrame::runFailedText = QStringLiteral("Unable to run application!");
// confirmUnsavedChanges fills %1 with the file name, or with "Untitled" when the map has no path
// yet.
const QString CMainFrame::saveChangesText = QStringLiteral("Save changes to %1?");
const QString CMainFrame::otherTreeText = QStringLiteral(
    "%1 was last opened in the data tree %2; this editor runs on %3.\n\n"
    "Open it in a new editor on its own data tree, or here with this tree's tile sets?");
const QString CMainFrame::walkGridName = QStringLiteral("walkgrid");
const QString CMainFrame::applicationName = QStringLiteral("KVMapMaker");
const QString CMainFrame::untitledName = QStringLiteral("Untitled");
const QString CMainFrame::mapSuffix = QStringLiteral("map");

CMainFrame::CMainFrame(EditorResources& resources, CKVMapMakerDoc& document,
                       const QString& dataDirectory)
    : resources(resources), doc(document), mapsDirectory(mapsFolderOf(dataDirectory)),
      dataRoot(QDir(dataDirectory).absolutePath()), walkGridProgram(defaultWalkGridProgram()),
      browser(this) {
    // The path is cleared first; key overrides are loaded before the menus so their texts show the
    // bound keys.
    setCurrentMapPath(QString());
    loadKeyBindings(Settings());
    resize(frameWidth, frameHeight);
    WindowGeometry::restore(*this);
    setAcceptDrops(true);
    showReadMe();
    createMenu();
    createToolBar();
    createStatusBar();
    // The view exists only after the bars are built, and it must exist before every helper below
    // that takes it by reference.
    mapView = new CKVMapMakerView(resources, this);
    setCentralWidget(mapView);
    new MapScrollKeys(*mapView);
    new MapCheckDock(resources, *this, *mapView);
    new OverviewDock(resources, *this, *mapView);
    new LayersDock(resources, *this);
    new HistoryDock(resources, *this);
    new MapsDock(resources, *this);
    new WorldViewDock(resources, *this);
    new ViewZoom(resources, *this, *mapView);
    auto* toolActions = new EditToolActions(resources, *this, browser);
    new TerrainsDock(resources, *this, *mapView);
    // Selection commands call back into onCommand, so they go through the same dispatch as menu
    // items.
    selectionActions =
        new SelectionActions(resources, *this, *mapView, [this](int id) { onCommand(id); });
    objectActions = new ObjectActions(resources, *this, *mapView);
    new ObjectPropertiesDock(resources, *this);
    // Attaching to the map screen and applying colours need a running engine; the callback runs at
    // once if the engine is already up, and selectionActions is set by then.
    mapView->afterEngineStart([this, toolActions] {
        toolActions->attachToMapScreen();
        selectionActions->attachToMapScreen();
        objectActions->attachToMapScreen();
        applyColours(Settings());
    });
    // Dock layout is restored only after every dock has been created.
    WindowGeometry::restoreDocks(*this);
    createAccelerators();
    // Subscribing last lets the first refreshEditState find the Undo, Redo and view actions
    // already made.
    followDocument();
    // The dialog's callback returns createNewMap's result, which is false when the user cancels at
    // the unsaved-changes question.
    createMap = std::make_unique<CDlgCreateMap>(
        [this](int width, int height) { return createNewMap(width, height); });
}

CMainFrame::~CMainFrame() {
    // The subscription goes first so no document notification reaches refreshEditState while the
    // frame is being torn down; then StatusPanes stops pointing at this frame's status bar.
    documentEvents.reset();
    StatusPanes::install(nullptr);
}

void CMainFrame::followDocument() {
    // Each of the three notifications recomputes the whole edit state; the direct call sets the
    // starting state.
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    documentEvents->onHistoryChanged = [this] { refreshEditState(); };
    documentEvents->onModifiedChanged = [this](bool) { refreshEditState(); };
    documentEvents->onViewSwitchesChanged = [this] { refreshEditState(); };
    refreshEditState();
}

QString CMainFrame::defaultWalkGridProgram() {
    // The helper program is expected next to the editor's own executable.
    return QDir(QCoreApplication::applicationDirPath()).filePath(walkGridName);
}

// Every action sends its id to onCommand; registering an id a second time replaces the map entry,
// while the earlier action keeps working.
QAction* CMainFrame::makeAction(int id, const QString& text) {
    auto* created = new QAction(text, this);
    connect(created, &QAction::triggered, this, [this, id] { onCommand(id); });
    actions[id] = created;
    return created;
}

// Null for an id that no menu or toolbar registered.
QAction* CMainFrame::action(int id) const {
    const auto found = actions.find(id);
    return found != actions.end() ? found->second : nullptr;
}

void CMainFrame::createMenu() {
    // The menus are built in this order, so the toolbar, made later, can reuse their actions.
    createFileMenu();
    createEditMenu();
    createViewMenu();
    QMenu* windows = menuBar()->addMenu(QStringLiteral("&Windows"));
    windows->addAction(makeAction(CommandIds::openTileSetBrowser, QStringLiteral("T&ile Set")));
    // Commands the view answers but nothing else in the interface sends.
    windows->addSeparator();
    windows->addAction(makeAction(CommandIds::openMapTiles, QStringLiteral("&Map Tiles")));
    windows->addAction(
        makeAction(CommandIds::refreshImpassables, QStringLiteral("&Refresh Impassables")));
}

void CMainFrame::createFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    for (const MenuCommand& command : fileCommands) {
        QAction* item = makeAction(command.id, QString());
        KeyBindings::showInMenu(item, QString::fromLatin1(command.text), command.id);
        item->setStatusTip(QString::fromLatin1(command.prompt));
        file->addAction(item);
    }
    // The recent list is refilled every time the submenu is about to open, and once now so it is
    // not empty before that.
    recentMenu = file->addMenu(QStringLiteral("Recent &Maps"));
    connect(recentMenu, &QMenu::aboutToShow, this, &CMainFrame::fillRecentMapsMenu);
    fillRecentMapsMenu();
    file->addSeparator();
    QAction* exit = makeAction(CommandIds::appExit, QStringLiteral("E&xit"));
    exit->setStatusTip(QStringLiteral("Quit the application"));
    file->addAction(exit);
}

void CMainFrame::createEditMenu() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    for (const MenuCommand& command : editCommands) {
        // The label is built with the bound key at creation; refreshEditState rebuilds it each
        // time the history changes.
        QAction* item = makeAction(
            command.id, KeyBindings::menuText(QString::fromLatin1(command.text), command.id));
        item->setStatusTip(QString::fromLatin1(command.prompt));
        item->setEnabled(false);
        edit->addAction(item);
    }
    edit->addSeparator();
    QAction* preferences = makeAction(CommandIds::preferences, QString());
    KeyBindings::showInMenu(preferences, QStringLiteral("&Preferences..."),
                            CommandIds::preferences);
    preferences->setStatusTip(
        QStringLiteral("Grid colour, recovery copies, data tree, zoom and keys"));
    edit->addAction(preferences);
}

// The Check Map dock adds its commands to this menu, found by its title.
void CMainFrame::createViewMenu() {
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    for (const MenuCommand& command : viewCommands) {
        QAction* item = makeAction(command.id, QString::fromLatin1(command.text));
        item->setStatusTip(QString::fromLatin1(command.prompt));
        item->setCheckable(true);
        item->setChecked(true);
        viewMenu->addAction(item);
    }
}

// Buttons whose id already has a menu action share that action, so enabled and checked states
// match; only saveMap, openMapFile, runWalkGrid and fillMap get new actions here. The toolbar
// prompt replaces the tip of shared actions.
void CMainFrame::createToolBar() {
    tools = new QToolBar(QStringLiteral("Standard"), this);
    tools->setObjectName(QStringLiteral("toolbar"));
    tools->setIconSize(QSize(ToolbarIcons::size, ToolbarIcons::size));
    for (const ToolButton& button : toolButtons) {
        if (button.id == 0) {
            tools->addSeparator();
            continue;
        }
        QAction* toolAction = action(button.id);
        if (toolAction == nullptr)
            toolAction = makeAction(button.id, QString::fromLatin1(button.prompt));
        toolAction->setIcon(ToolbarIcons::icon(button.id));
        toolAction->setToolTip(QString::fromLatin1(button.prompt));
        toolAction->setStatusTip(QString::fromLatin1(button.prompt));
        tools->addAction(toolAction);
    }
    addToolBar(Qt::TopToolBarArea, tools);
}

void CMainFrame::createStatusBar() {
    panes = new ShellStatusBar(this);
    setStatusBar(panes);
    // From here on, StatusPanes writes go to this bar; the destructor clears it again.
    StatusPanes::install(panes);
}

// The table is created once and then cleared and refilled on each call, so applyPreferences can
// rebuild it; bindings with command id 0 are skipped.
void CMainFrame::createAccelerators() {
    if (accelerators == nullptr)
        accelerators = new AcceleratorTable(this, [this](int id) { onCommand(id); });
    accelerators->clear();
    for (const KeyBindings::Binding& binding : KeyBindings::all())
        if (binding.commandId != 0)
            accelerators->add(binding.keys, binding.commandId);
}

// Keys a hand-edited settings file spoiled are left out, with a line in the trace.
void CMainFrame::loadKeyBindings(const Settings& settings) {
    // setOverrides runs whether or not parsing succeeded, with whatever fromLines put into `keys`.
    KeyBindings::KeyMap keys;
    QString error;
    if (!KeyMapFile::fromLines(settings.keyOverrides(), keys, error)) {
        std::fprintf(stderr, "Settings: the stored keys are not used: %s\n", qPrintable(error));
        std::fflush(stderr);
    }
    KeyBindings::setOverrides(keys);
}

// Before the map screen exists the editor colours are skipped, while the selection outline is
// still set; an invalid tint is passed as no tint.
void CMainFrame::applyColours(const Settings& settings) {
    if (MapEditor* editor = resources.mapScreen()) {
        editor->setGridColour(settings.gridColour().rgb() & kRgbBits);
        editor->setGridOpacity(settings.gridOpacity());
        const QColor tint = settings.impassableTint();
        editor->setImpassableTint(
            tint.isValid() ? std::optional<std::uint32_t>(tint.rgb() & kRgbBits) : std::nullopt);
    }
    selectionActions->overlay()->setOutlineColour(settings.selectionColour());
}

void CMainFrame::openPreferences() {
    PreferencesDialog dialog(this);
    dialog.load(Settings());
    // Cancelling leaves the stored settings and the running state unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return;
    Settings settings;
    dialog.store(settings);
    // Synced before applyPreferences so that the fresh Settings it reads sees the new values.
    settings.sync();
    applyPreferences();
}

void CMainFrame::applyPreferences() {
    // Keys are loaded before the accelerators are rebuilt, and refreshEditState runs last so the
    // Undo and Redo labels show the new keys.
    const Settings settings;
    applyColours(settings);
    loadKeyBindings(settings);
    createAccelerators();
    KeyBindings::rebind(this);
    refreshEditState();
    emit preferencesChanged();
}

bool CMainFrame::onCommand(int id) {
    return runCommand(id);
}

// The order is browser categories, then the switch, then the view; only the selection helper and
// the view can answer false.
bool CMainFrame::runCommand(int id) {
    MapEditor* editor = resources.mapScreen();
    for (const BrowserCategory& entry : browserCategories) {
        if (entry.commandId == id) {
            selectBrowserCategory(entry.keyNumber);
            return true;
        }
    }
    switch (id) {
    case CommandIds::openTileSetBrowser:
        // Opens the browser only when it is closed, then forces the current graphics system to
        // redraw and present a frame so it shows at once.
        if (browser.isOpen == 0) {
            browser.open();
            GraphicsSystem* system = GraphicsSystem::current();
            system->processRedraws();
            system->updateFrame();
        }
        return true;
    case CommandIds::createNewMap:
        openCreateMapDialog();
        return true;
    case CommandIds::openMapFile:
        openMapFile(false);
        return true;
    case CommandIds::openMapGame:
        openMapFile(true);
        return true;
    case CommandIds::saveMap:
    // Both ids go to saveMapFile, while saveShortcut saves to the current file.
    case CommandIds::saveAs:
        saveMapFile();
        return true;
    case CommandIds::saveShortcut:
        saveToCurrentFile();
        return true;
    case CommandIds::preferences:
        openPreferences();
        return true;
    case CommandIds::exportImage:
        ImageExport(resources, this).run(mapPath, mapsDirectory);
        return true;
    case CommandIds::runWalkGrid:
        runWalkGrid();
        return true;
    case CommandIds::toggleGrid:
        editor->toggleGrid();
        return true;
    case CommandIds::toggleImpassables:
        editor->toggleImpassables();
        return true;
    case CommandIds::fillMap:
        // The fill is recorded as one undoable step, and then the impassables are recomputed for
        // the new tiles.
        editor->fillMapAsStep();
        editor->refreshImpassables();
        return true;
    case CommandIds::undo:
        editor->undo();
        return true;
    case CommandIds::redo:
        editor->redo();
        return true;
    case CommandIds::copy:
    case CommandIds::cut:
    case CommandIds::paste:
        return selectionActions->runFrameCommand(id);
    case CommandIds::appExit:
        close();
        return true;
    default:
        // Unknown ids go to the view; the result is false when there is no view or it does not
        // take the id.
        return mapView != nullptr && mapView->onCommand(id);
    }
}

void CMainFrame::selectBrowserCategory(int key) {
    // Category keys act only while the browser is open (isOpen == 1); otherwise they are ignored
    // but still reported as handled.
    if (browser.isOpen == 1)
        browser.selectCategoryByKey(key);
}

void CMainFrame::openCreateMapDialog() {
    // A second request while the dialog is open does nothing.
    if (createMap->isOpen != 0)
        return;
    createMap->open();
}

bool CMainFrame::createNewMap(int width, int height) {
    if (!confirmUnsavedChanges())
        return false;
    // The new map uses the view's start reservation value; the document is then marked clean and
    // the path cleared, so the map counts as untitled.
    resources.mapScreen()->createMap(width, height, CKVMapMakerView::startMapReserved);
    doc.markClean();
    setCurrentMapPath(QString());
    return true;
}

void CMainFrame::showReadMe() {
    Settings settings;
    // Shown only while the setting allows it; ticking the box turns it off for later runs.
    if (!settings.showReadMe())
        return;
    bool doNotShowAgain = false;
    UiMessageRequest request;
    request.owner = this;
    request.caption = readMeCaption;
    request.text = readMeText;
    request.checkBoxText = QStringLiteral("Do not show again");
    request.checked = &doNotShowAgain;
    UiAnswerer::current().messageBox(request);
    if (doNotShowAgain)
        settings.setShowReadMe(false);
}

bool CMainFrame::confirmUnsavedChanges() {
    // An unmodified map needs no question. For a map at ".../town.map" the text is "Save changes
    // to town.map?".
    if (!doc.isModified())
        return true;
    const QString name = mapPath.isEmpty() ? untitledName : QFileInfo(mapPath).fileName();
    switch (UiAnswerer::ask(this, saveChangesText.arg(name), windowTitleText,
                            UiMessageButtons::SaveDiscardCancel)) {
    case UiMessageAnswer::Save:
        // A save that fails returns false, which cancels the new map or the close.
        return saveToCurrentFile();
    case UiMessageAnswer::Discard:
        return true;
    default:
        return false;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Geometry and dock layout are saved only when the close goes ahead; otherwise the event is
    // ignored and the window stays open.
    if (confirmUnsavedChanges()) {
        WindowGeometry::save(*this);
        WindowGeometry::saveDocks(*this);
        // The program ends with its frame: every other window closes too, also those that
        // have no owner (Map Tiles), so none keeps the process running.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible())
                window->close();
        event->accept();
    } else {
        event->ignore();
    }
}

void CMainFrame::refreshEditState() {
    setWindowModified(doc.isModified());
    const CommandHistory& history = resources.document().history();
    const struct {
        int id;
        const char* verb;
        const EditCommand* step;
    } commands[] = {
        {CommandIds::undo, "&Undo", history.nextUndo()},
        {CommandIds::redo, "&Redo", history.nextRedo()},
    };
    for (const auto& command : commands) {
        QAction* item = action(command.id);
        if (item == nullptr)
            continue;
        // For example, a next undo step named "Fill" gives "&Undo Fill"; with no step the action
        // shows the bare verb and is disabled.
        QString text = QString::fromLatin1(command.verb);
        if (command.step != nullptr)
            text += QLatin1Char(' ') + QString::fromStdString(command.step->name());
        item->setText(KeyBindings::menuText(text, command.id));
        item->setEnabled(command.step != nullptr);
    }
    // The checkmarks are left as they are while the map screen does not exist yet.
    if (const MapEditor* editor = resources.mapScreen()) {
        if (QAction* grid = action(CommandIds::toggleGrid))
            grid->setChecked(editor->getShowGrid() != 0);
        if (QAction* markers = action(CommandIds::toggleImpassables))
            markers->setChecked(editor->getShowImpassables() != 0);
    }
}

bool CMainFrame::event(QEvent* event) {
    // Status tips are taken here and shown in pane 0 instead of going through QMainWindow's
    // default handling.
    if (event->type() == QEvent::StatusTip) {
        showStatusTip(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// A tip borrows pane 0; what it showed comes back unless something else wrote there since.
void CMainFrame::showStatusTip(const QString& tip) {
    if (panes == nullptr)
        return;
    if (!tip.isEmpty()) {
        // The earlier message is saved only on the first tip of a run, so moving between menu
        // items still restores what was shown before the first one.
        if (!showingTip)
            messageBeforeTip = panes->paneText(StatusPanes::messagePane);
        showingTip = true;
        shownTip = tip;
        panes->setPaneText(StatusPanes::messagePane, tip.toStdString());
        return;
    }
    // An empty tip ends the run; the saved message comes back only if the pane still shows the
    // last tip.
    if (showingTip && panes->paneText(StatusPanes::messagePane) == shownTip)
        panes->setPaneText(StatusPanes::messagePane, messageBeforeTip.toStdString());
    showingTip = false;
}

void CMainFrame::runWalkGrid() {
    // One runner is created on first use and reused afterwards; its results come back through
    // reportWalkGrid.
    if (walkGridRun == nullptr)
        walkGridRun = new WalkGridRun(
            dataRoot, [this](const QString& text, bool failed) { reportWalkGrid(text, failed); },
            this);
    if (!walkGridRun->start(walkGridProgram))
        UiAnswerer::showError(this, runFailedText, QStringLiteral("Error"));
}

void CMainFrame::reportWalkGrid(const QString& text, bool failed) {
    // Only the first line of the report goes to pane 0; when the run failed, the full text also
    // appears in an error box.
    StatusPanes::write(StatusPanes::messagePane,
                       text.section(QLatin1Char('\n'), 0, 0).toStdString());
    if (failed)
        UiAnswerer::showError(this, text, applicationName);
}

void CMainFrame::tellOfObjectsOutsideMap() {
    const int outside = resources.mapScreen()->countObjectsOutsideMap();
    // Nothing is shown when every object lies inside the map.
    if (outside == 0)
        return;
    // The arguments give the plural forms: 1 gives "1 map object of this file lies", and 3 give "3
    // map objects of this file lie".
    UiAnswerer::showMessage(this,
                            QStringLiteral("%1 map object%2 of this file lie%3 outside the map.\n\n"
                                           "They are kept and saved with the map, but not shown.")
                                .arg(outside)
                                .arg(outside == 1 ? "" : "s")
                                .arg(outside == 1 ? "s" : ""),
                            applicationName);
}
