#pragma once

#include "editor/ViewLayer.h"

#include <QDockWidget>
#include <QTimer>

class EditorResources;
class QListWidget;
class QListWidgetItem;
class QMainWindow;

// The layers dock: one row per layer the view draws (Ground, Objects, Upper, Impassable
// markers, Labels, Grid), each with a check box that shows or hides it in the drawing only.
// The row of the layer the current tile set paints is marked active and follows every
// tile-set choice; the chosen tile-layer row is the layer the eraser works on.
class LayersDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;
    static const QString activeMark;
    // How often the dock looks for a new tile-set choice, which many windows can make.
    static constexpr int followPeriodMs = 150;
    // Room for a row's check box, margins and scroll bar beside its text.
    static constexpr int rowDecorationWidth = 44;

    LayersDock(EditorResources& resources, QMainWindow& frame);

    QListWidget* list() const { return rows; }
    QListWidgetItem* row(ViewLayer layer) const;
    // The view layer of the layer the current tile set paints.
    ViewLayer activeLayer() const { return active; }
    // Brings the active mark (and, when it moved, the chosen row) up to date.
    void followCurrentLayer();

private:
    void fitToRows();
    static ViewLayer viewLayerOfMapLayer(int layer);
    static int mapLayerOfRow(int row);
    void showVisibility(QListWidgetItem* item);
    void chooseEraseLayer(int row);
    void markActive(ViewLayer layer);

    EditorResources& resources;
    QListWidget* rows = nullptr;
    QTimer follow;
    ViewLayer active = ViewLayer::ground;
    int lastMapLayer = -1;
};
