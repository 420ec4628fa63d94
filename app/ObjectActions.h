#pragma once

#include "editor/MapNavigationHistory.h"

#include <QObject>
#include <QString>

#include <string>

class CKVMapMakerView;
class CMainFrame;
class EditorResources;
class MapEditor;
class ObjectOverlay;
class QAction;
struct WorldMapInfo;

// What the Object tool's selection offers beyond the tool itself: Delete and the arrow keys
// on the selected object, and links as a way through the maps: Go to Destination (also a
// double-click on a link with the Object tool, and the Link dialog's button) opens the link's
// destination map, centred on its destination link; Back and Forward return along the way taken.
class ObjectActions : public QObject {
    Q_OBJECT

public:
    static constexpr const char* goToDestinationAction = "go-to-destination";
    static constexpr const char* backAction = "go-back";
    static constexpr const char* forwardAction = "go-forward";

    ObjectActions(EditorResources& resources, CMainFrame& frame, CKVMapMakerView& view);
    ~ObjectActions() override;

    void attachToMapScreen();
    // False (with the reason in the status bar) when nothing was opened.
    bool goToDestination();
    bool goBack();
    bool goForward();
    // Centres the view on the link a destination text names and selects it.
    bool showLink(const std::string& linkText);
    // The file of Maps/ a link's destination names, or empty.
    QString mapFileFor(const std::string& mapName) const;
    QAction* action(const std::string& name) const;
    ObjectOverlay* overlay() const { return shown; }
    const MapNavigationHistory& navigation() const { return history; }

signals:
    // The Object tool's selection, or the drag shown, changed.
    void selectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MapEditor* editor() const;
    // Selects and centres on the link `info` finds for a destination text.
    bool showLinkOf(const WorldMapInfo& info, const std::string& linkText);
    bool objectToolActive() const;
    // Delete and the arrows, when an object is selected and the view has the keys.
    bool handlesKey(const QObject* watched, int key, Qt::KeyboardModifiers modifiers) const;
    void runKey(int key);
    MapNavigationHistory::Place here() const;
    bool goTo(const MapNavigationHistory::Place& place);
    void centreOnCell(int col, int row);
    void focusMap();
    void refreshActions();
    void say(const QString& text);

    EditorResources& resources;
    CMainFrame& frame;
    CKVMapMakerView& view;
    ObjectOverlay* shown = nullptr;
    QAction* goAction = nullptr;
    QAction* backNav = nullptr;
    QAction* forwardNav = nullptr;
    MapNavigationHistory history;
};
