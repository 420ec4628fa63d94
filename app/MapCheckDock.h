#pragma once

#include "editor/LintFinding.h"

#include <QDockWidget>
#include <QTimer>

#include <memory>

#include <vector>

class EditorResources;
class MapDocumentSubscription;
class KitSurfaceWidget;
class QAction;
class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;
class UnreachableOverlay;

// The map check dock: Check Map (menu and F7) runs the map checks on the map in memory and
// lists what they find; double-clicking a finding centres the view on its cell and marks
// it. Once shown, the findings follow the map: a new map or an edit checks it again. The View menu's Unreachable Cells tints the walkable cells no link reaches.
class MapCheckDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;
    static const QString checkText;
    static const QString overlayText;
    static const QString cleanText;

    // Docks itself in `frame` (hidden until the first check) and adds its commands to the
    // frame's View menu; `view` is the map view it centres and draws over.
    MapCheckDock(EditorResources& resources, QMainWindow& frame, KitSurfaceWidget& view);
    ~MapCheckDock() override;
    // Edits come in bursts (a drag); the checks run once the burst is over.
    static constexpr int recheckDelayMs = 250;

    // Runs the checks and shows the findings.
    void checkMap();
    // Runs the checks again and lists what they find now, without raising the dock.
    void recheck();
    // Centres the view on the cell of finding `index` and marks it.
    void showFinding(int index);

    const std::vector<LintFinding>& currentFindings() const { return findings; }
    QTreeWidget* list() const { return table; }
    QAction* checkAction() const { return check; }
    QAction* overlayAction() const { return overlay; }
    UnreachableOverlay* unreachableOverlay() const { return tintLayer; }

private:
    void addCommands(QMainWindow& frame);
    void centreOnCell(int col, int row);

    EditorResources& resources;
    KitSurfaceWidget& view;
    QTreeWidget* table = nullptr;
    QAction* check = nullptr;
    QAction* overlay = nullptr;
    UnreachableOverlay* tintLayer = nullptr;
    std::vector<LintFinding> findings;
    QTimer recheckTimer;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
};
