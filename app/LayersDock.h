#pragma once

#include "editor/ViewLayer.h"

#include <QDockWidget>

#include <memory>

class EditorResources;
class MapDocumentSubscription;
class QListWidget;
class QListWidgetItem;
class QMainWindow;

// The layers dock: one row per layer the view draws (Ground, Objects, Upper, Impassable
// markers, Labels, Grid), each with a check box that shows or hides it in the drawing only.
// The Grid and Impassable markers rows are the same switches as the toolbar's. The row of the
// layer the current tile set paints is marked active and follows every tile-set choice; the
// chosen tile-layer row is the layer the eraser works on. The list never takes the keyboard
// focus, so the arrow keys stay with the map.
class LayersDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;
    static const QString activeMark;
    // Room for a row's check box, margins and scroll bar beside its text.
    static constexpr int rowDecorationWidth = 44;

    LayersDock(EditorResources& resources, QMainWindow& frame);
    ~LayersDock() override;

    QListWidget* list() const { return rows; }
    QListWidgetItem* row(ViewLayer layer) const;
    // The view layer of the layer the current tile set paints.
    ViewLayer activeLayer() const { return active; }
    // Brings the active mark (and, when it moved, the chosen row) up to date.
    void followCurrentLayer();
    // Shows the editor's switches in the check boxes.
    void followSwitches();

private:
    void fitToRows();
    static ViewLayer viewLayerOfMapLayer(int layer);
    static int mapLayerOfRow(int row);
    void showVisibility(QListWidgetItem* item);
    void chooseEraseLayer(int row);
    void markActive(ViewLayer layer);

    EditorResources& resources;
    QListWidget* rows = nullptr;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
    ViewLayer active = ViewLayer::ground;
    int lastMapLayer = -1;
};
