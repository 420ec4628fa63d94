#include "app/CMainFrame.h"

#include "app/AcceleratorTable.h"
#include "app/CKVMapMakerDoc.h"
#include "app/CKVMapMakerView.h"
#include "app/CommandIds.h"
#include "app/MapCheckDock.h"
#include "app/ShellStatusBar.h"
#include "app/ToolbarIcons.h"
#include "app/WalkGridRun.h"
#include "app/ui/UiAnswerer.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "engine/gfx/GraphicsSystem.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QProcess>
#include <QToolBar>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int messagePane = 0;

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

struct BrowserKey {
    Qt::Key key;
    int commandId;
    int keyNumber;
};

constexpr BrowserKey browserKeys[] = {
    {Qt::Key_H, CommandIds::categoryHouses, 0},  {Qt::Key_B, CommandIds::categoryBuildings, 1},
    {Qt::Key_G, CommandIds::categoryGround, 3},  {Qt::Key_C, CommandIds::categoryCaves, 4},
    {Qt::Key_M, CommandIds::categoryMisc, 5},    {Qt::Key_T, CommandIds::categoryTrees, 6},
    {Qt::Key_O, CommandIds::categoryObjects, 7}, {Qt::Key_F, CommandIds::categoryFloors, 8},
    {Qt::Key_R, CommandIds::categoryRuins, 9},
};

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
const QString CMainFrame::gameFilter =
    QStringLiteral("KV Map Game (*.*)|*.*;|All Files (*.*)|*.*||");
const QString CMainFrame::mapFileFilter =
    QStringLiteral("KV Map File (*.*)|*.*;|All Files (*.*)|*.*||");
const QString CMainFrame::fileErrorCaption = QStringLiteral("Filename Error");
const QString CMainFrame::runFailedText = QStringLiteral("Unable to run application!");
const QString CMainFrame::saveChangesText = QStringLiteral("Save changes?");
const QString CMainFrame::walkGridName = QStringLiteral("walkgrid");
const QString CMainFrame::applicationName = QStringLiteral("KVMapMaker");

CMainFrame::CMainFrame(EditorResources& resources, CKVMapMakerDoc& document,
                       const QString& dataDirectory)
    : resources(resources), doc(document), mapsDirectory(mapsFolderOf(dataDirectory)),
      dataRoot(QDir(dataDirectory).absolutePath()), walkGridProgram(defaultWalkGridProgram()),
      browser(this) {
    setWindowTitle(windowTitleText);
    resize(frameWidth, frameHeight);
    UiAnswerer::showMessage(this, readMeText, readMeCaption);
    createMenu();
    createToolBar();
    createStatusBar();
    mapView = new CKVMapMakerView(resources, this);
    setCentralWidget(mapView);
    new MapCheckDock(resources, *this, *mapView);
    createAccelerators();
    createMap = std::make_unique<CDlgCreateMap>(
        [this](int width, int height) { return createNewMap(width, height); });
}

CMainFrame::~CMainFrame() {
    StatusPanes::install(nullptr);
}

QString CMainFrame::defaultWalkGridProgram() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(walkGridName);
}

QAction* CMainFrame::makeAction(int id, const QString& text) {
    auto* created = new QAction(text, this);
    connect(created, &QAction::triggered, this, [this, id] { onCommand(id); });
    actions[id] = created;
    return created;
}

QAction* CMainFrame::action(int id) const {
    const auto found = actions.find(id);
    return found != actions.end() ? found->second : nullptr;
}

void CMainFrame::createMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(makeAction(CommandIds::appExit, QStringLiteral("E&xit")));
    QMenu* windows = menuBar()->addMenu(QStringLiteral("&Windows"));
    windows->addAction(makeAction(CommandIds::openTileSetBrowser, QStringLiteral("T&ile Set")));
    // Commands the view answers but nothing else in the interface sends.
    windows->addSeparator();
    windows->addAction(makeAction(CommandIds::openMapTiles, QStringLiteral("&Map Tiles")));
    windows->addAction(
        makeAction(CommandIds::refreshImpassables, QStringLiteral("&Refresh Impassables")));
}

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
        tools->addAction(toolAction);
    }
    addToolBar(Qt::TopToolBarArea, tools);
}

void CMainFrame::createStatusBar() {
    panes = new ShellStatusBar(this);
    setStatusBar(panes);
    StatusPanes::install(panes);
}

void CMainFrame::createAccelerators() {
    accelerators = new AcceleratorTable(this, [this](int id) { onCommand(id); });
    for (const BrowserKey& entry : browserKeys)
        accelerators->add(QKeyCombination(Qt::AltModifier, entry.key), entry.commandId);
    accelerators->add(QKeyCombination(Qt::ControlModifier, Qt::Key_O), CommandIds::openMapGame);
    accelerators->add(QKeyCombination(Qt::ControlModifier, Qt::Key_S), CommandIds::saveShortcut);
    accelerators->add(QKeyCombination(Qt::ControlModifier, Qt::Key_C), CommandIds::copy);
    accelerators->add(QKeyCombination(Qt::ControlModifier, Qt::Key_Insert), CommandIds::copy);
    accelerators->add(QKeyCombination(Qt::ControlModifier, Qt::Key_X), CommandIds::cut);
    accelerators->add(QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete), CommandIds::cut);
    accelerators->add(QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert), CommandIds::paste);
}

bool CMainFrame::onCommand(int id) {
    MapEditor* editor = resources.mapScreen();
    for (const BrowserKey& entry : browserKeys) {
        if (entry.commandId == id) {
            selectBrowserCategory(entry.keyNumber);
            return true;
        }
    }
    switch (id) {
    case CommandIds::openTileSetBrowser:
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
        saveMapFile();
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
        editor->fillMap();
        editor->refreshImpassables();
        return true;
    case CommandIds::undo:
        editor->undo();
        return true;
    case CommandIds::redo:
        editor->redo();
        return true;
    case CommandIds::saveShortcut:
    case CommandIds::copy:
    case CommandIds::cut:
    case CommandIds::paste:
        return true;
    case CommandIds::appExit:
        close();
        return true;
    default:
        return mapView != nullptr && mapView->onCommand(id);
    }
}

void CMainFrame::selectBrowserCategory(int key) {
    if (browser.isOpen == 1)
        browser.selectCategoryByKey(key);
}

void CMainFrame::openCreateMapDialog() {
    if (createMap->isOpen != 0)
        return;
    createMap->open();
}

bool CMainFrame::createNewMap(int width, int height) {
    if (!confirmUnsavedChanges())
        return false;
    resources.mapScreen()->createMap(width, height, CKVMapMakerView::startMapReserved);
    doc.markClean();
    return true;
}

bool CMainFrame::confirmUnsavedChanges() {
    if (!doc.isModified())
        return true;
    switch (UiAnswerer::ask(this, saveChangesText, windowTitleText,
                            UiMessageButtons::SaveDiscardCancel)) {
    case UiMessageAnswer::Save:
        return saveMapFile();
    case UiMessageAnswer::Discard:
        return true;
    default:
        return false;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (confirmUnsavedChanges()) {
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

void CMainFrame::reportFileError(const QString& path, const QString& reason) {
    UiAnswerer::showMessage(this, reason.isEmpty() ? path : path + QStringLiteral("\n\n") + reason,
                            fileErrorCaption);
}

// Ctrl+O (the game filter) first forgets the undo and redo records; the toolbar's Open
// keeps them and rebuilds the walk codes afterwards.
void CMainFrame::openMapFile(bool gameFilterAndEmptyLists) {
    if (!confirmUnsavedChanges())
        return;
    if (gameFilterAndEmptyLists) {
        resources.history().clear();
    }
    UiFileRequest request;
    request.owner = this;
    request.mode = UiFileDialogMode::Open;
    request.caption = QStringLiteral("Open");
    request.directory = mapsDirectory;
    request.filter = gameFilterAndEmptyLists ? gameFilter : mapFileFilter;
    const std::optional<UiFileChoice> choice = UiAnswerer::chooseFile(request);
    if (!choice)
        return;
    const QString path = choice->fullPath;
    const QByteArray nativePath = QFile::encodeName(path);
    MapEditor* editor = resources.mapScreen();
    if (std::FILE* file = std::fopen(nativePath.constData(), "rb")) {
        std::fclose(file);
        if (editor->loadMap(nativePath.constData()) != 0) {
            StatusPanes::write(messagePane, path.toStdString());
            doc.markClean();
            tellOfObjectsOutsideMap();
        } else {
            reportFileError(path, QString::fromStdString(editor->lastFileError()));
        }
    } else {
        reportFileError(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!gameFilterAndEmptyLists)
        editor->refreshImpassables();
}

bool CMainFrame::saveMapFile() {
    MapEditor* editor = resources.mapScreen();
    editor->refreshImpassables();
    UiFileRequest request;
    request.owner = this;
    request.mode = UiFileDialogMode::Save;
    request.caption = QStringLiteral("Save As");
    request.directory = mapsDirectory;
    request.filter = mapFileFilter;
    const std::optional<UiFileChoice> choice = UiAnswerer::chooseFile(request);
    if (!choice)
        return false;
    const QString path = choice->fullPath;
    if (editor->saveMap(QFile::encodeName(path).constData()) == 0) {
        reportFileError(path, QString::fromStdString(editor->lastFileError()));
        return false;
    }
    StatusPanes::write(messagePane, path.toStdString());
    doc.markClean();
    return true;
}

void CMainFrame::runWalkGrid() {
    if (walkGridRun == nullptr)
        walkGridRun = new WalkGridRun(
            dataRoot, [this](const QString& text, bool failed) { reportWalkGrid(text, failed); },
            this);
    if (!walkGridRun->start(walkGridProgram))
        UiAnswerer::showMessage(this, runFailedText, QStringLiteral("Error"));
}

void CMainFrame::reportWalkGrid(const QString& text, bool failed) {
    StatusPanes::write(messagePane, text.section(QLatin1Char('\n'), 0, 0).toStdString());
    if (failed)
        UiAnswerer::showMessage(this, text, applicationName);
}

void CMainFrame::tellOfObjectsOutsideMap() {
    const int outside = resources.mapScreen()->countObjectsOutsideMap();
    if (outside == 0)
        return;
    UiAnswerer::showMessage(this,
                            QStringLiteral("%1 map object%2 of this file lie%3 outside the map.\n\n"
                                           "They are kept and saved with the map, but not shown.")
                                .arg(outside)
                                .arg(outside == 1 ? "" : "s")
                                .arg(outside == 1 ? "s" : ""),
                            applicationName);
}
