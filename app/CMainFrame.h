#pragma once

#include "app/CDLGTileSet.h"
#include "app/RecentMaps.h"
#include "app/dialogs/CDlgCreateMap.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class AcceleratorTable;
class CKVMapMakerDoc;
class CKVMapMakerView;
class EditorResources;
class QAction;
class Settings;
class QMenu;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;
class QToolBar;
class ObjectActions;
class SelectionActions;
class ShellStatusBar;
class MapDocumentSubscription;
class WalkGridRun;

// The editor's top-level window: menu, toolbar, accelerators, the status bar of nine panes
// and the view; it turns every command into calls on the map screen, the map file and the
// tile windows, and it owns the Tile Set browser and the Create New Map dialog.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int frameWidth = 680;
    static constexpr int frameHeight = 480;
    static const QString windowTitleText;
    static const QString readMeText;
    static const QString readMeCaption;
    static const QString gameFilter;
    static const QString mapFileFilter;
    static const QString fileErrorCaption;
    static const QString runFailedText;
    static const QString saveChangesText;
    static const QString otherTreeText;
    static const QString walkGridName;
    static const QString applicationName;
    static const QString untitledName;
    static const QString mapSuffix;

    // `dataDirectory` is the data tree the editor runs on; its Maps folder is where the
    // file dialogs open.
    CMainFrame(EditorResources& resources, CKVMapMakerDoc& document, const QString& dataDirectory);
    ~CMainFrame() override;

    // Runs a command by id, as the menu, toolbar, accelerators and view send them; false
    // when nobody answers it.
    bool onCommand(int id);

    // Creates a new map of `width` by `height` cells after asking about unsaved changes;
    // false when the user kept the current map. The Create New Map dialog's OK calls this.
    bool createNewMap(int width, int height);

    // Asks "Save changes?" when the map changed (Save, Discard or Cancel) and saves when
    // told to; true when the caller may go on and replace or close the map.
    bool confirmUnsavedChanges();

    // Opens the map file at `path` after asking about unsaved changes, as Ctrl+O does once
    // a file is chosen (the command line, a dropped file, Recent Maps); true when it opened.
    bool openMapPath(const QString& path);
    // Save: to the map's file, or through Save As when it has none.
    bool saveToCurrentFile();
    // The file the map was last opened from or saved to; empty before the first save.
    const QString& currentMapPath() const { return mapPath; }
    void setCurrentMapPath(const QString& path);
    QMenu* recentMapsMenu() const { return recentMenu; }
    // A Recent Maps entry: opened here, or, when it belongs to another data tree, in a new
    // editor on that tree or here, as the person answers; true when it opened somewhere.
    bool openRecentMap(const RecentMaps::Entry& entry);
    // Starts an editor on (data tree, map); tests put their own in place of a new process.
    std::function<bool(const QString&, const QString&)> editorStarter;
    // Brings the title's modified mark, the Undo and Redo commands and the display switches
    // up to date; the document's events call it.
    void refreshEditState();

    CKVMapMakerView* view() const { return mapView; }
    SelectionActions* selection() const { return selectionActions; }
    ObjectActions* objects() const { return objectActions; }
    ShellStatusBar* statusPanes() const { return panes; }
    QToolBar* toolBar() const { return tools; }
    QAction* action(int id) const;
    const AcceleratorTable* acceleratorTable() const { return accelerators; }
    CDLGTileSet& tileSetBrowser() { return browser; }
    CDlgCreateMap* createMapDialog() const { return createMap.get(); }
    CKVMapMakerDoc& document() { return doc; }
    const QString& mapsFolder() const { return mapsDirectory; }

    // The walk-grid program to start (normally "walkgrid" beside the editor's program).
    void setWalkGridProgram(const QString& program) { walkGridProgram = program; }
    const QString& walkGrid() const { return walkGridProgram; }
    // The Read Me box, until the person ticks "Do not show again" in it.
    void showReadMe();
    // Edit > Preferences: the dialog, then its values put in force.
    void openPreferences();
    // Puts the stored preferences in force at once: the grid and selection colours, the keys, and
    // (through preferencesChanged) whatever else follows them.
    void applyPreferences();

signals:
    void preferencesChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenu();
    bool runCommand(int id);
    void createFileMenu();
    void createEditMenu();
    void createViewMenu();
    void fillRecentMapsMenu();
    bool isOtherDataTree(const QString& tree) const;
    bool startEditorOn(const RecentMaps::Entry& entry);
    // A path as a person reads it, the home folder as "~".
    static QString shownPath(const QString& path);
    void showStatusTip(const QString& tip);
    bool loadMapFile(const QString& path);
    // The map was just loaded from or written to `path`: pane 0, clean state, title, recent list.
    void mapNowMatchesFile(const QString& path);
    bool writeMapFile(const QString& path);
    QString fileDialogFolder() const;
    static QString withMapSuffix(const QString& path);
    static QString droppedMapPath(const QMimeData* data);
    void createToolBar();
    void createStatusBar();
    void createAccelerators();
    static void loadKeyBindings(const Settings& settings);
    void applyColours(const Settings& settings);
    void followDocument();
    QAction* makeAction(int id, const QString& text);
    void openMapFile(bool gameFilterAndEmptyLists);
    bool saveMapFile();
    void reportFileError(const QString& path, const QString& reason);
    void runWalkGrid();
    void reportWalkGrid(const QString& text, bool failed);
    // Objects a loaded file holds outside the tile grid are kept but not shown: say so once.
    void tellOfObjectsOutsideMap();
    void selectBrowserCategory(int key);
    void openCreateMapDialog();
    static QString defaultWalkGridProgram();

    EditorResources& resources;
    CKVMapMakerDoc& doc;
    QString mapsDirectory;
    QString dataRoot;
    QString walkGridProgram;
    ShellStatusBar* panes = nullptr;
    QToolBar* tools = nullptr;
    CKVMapMakerView* mapView = nullptr;
    SelectionActions* selectionActions = nullptr;
    ObjectActions* objectActions = nullptr;
    CDLGTileSet browser;
    std::unique_ptr<CDlgCreateMap> createMap;
    AcceleratorTable* accelerators = nullptr;
    WalkGridRun* walkGridRun = nullptr;
    std::map<int, QAction*> actions;
    QString mapPath;
    RecentMaps recentMaps;
    QMenu* recentMenu = nullptr;
    // What pane 0 showed before a status tip took it, while one does.
    QString messageBeforeTip;
    QString shownTip;
    bool showingTip = false;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
};
