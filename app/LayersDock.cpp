/*
 * A dock that lists the six view layers as checkable rows. Checking a row shows or hides that
 * layer in the MapEditor; selecting one of the three tile-layer rows sets the eraser's layer. It
 * follows the document: when the painting layer changes, that row turns bold with a mark and
 * becomes current, and when the view switches change or the map is replaced, the check boxes are
 * read again from the editor. Check-box and text updates run with the list's signals blocked, but
 * followCurrentLayer's setCurrentRow does reach chooseEraseLayer.
 */
#include "app/LayersDock.h"

#include "app/FrameMenus.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/MapEditor.h"
#include "editor/catalogue/TileCatalogue.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>

const QString LayersDock::title = QStringLiteral("Layers");
// Only tile rows ever carry this mark; fitToRows reserves room for it.
const QString LayersDock::activeMark = QStringLiteral("  \u25c0 paints");

namespace {

struct RowText {
    ViewLayer layer;
    const char* text;
};

// In the order of the view layers, so that a row's number is its layer's.
constexpr RowText kRows[viewLayerCount] = {
    {ViewLayer::ground, "Ground"}, {ViewLayer::objects, "Objects"},
    {ViewLayer::upper, "Upper"},   {ViewLayer::impassableMarkers, "Impassable markers"},
    {ViewLayer::labels, "Labels"}, {ViewLayer::grid, "Grid"},
};
// The first three rows are the tile layers. Only they are selectable, and only they can become the
// eraser's layer.
constexpr int kTileLayerRows = 3;

// Callers keep `row` between 0 and viewLayerCount - 1.
QString rowText(int row) {
    return QString::fromLatin1(kRows[row].text);
}

} // namespace

LayersDock::LayersDock(EditorResources& resources, QMainWindow& frame)
    : QDockWidget(title, &frame), resources(resources) {
    setObjectName(QStringLiteral("layersDock"));
    rows = new QListWidget(this);
    for (int row = 0; row < viewLayerCount; ++row) {
        auto* item = new QListWidgetItem(rowText(row), rows);
        // Rows past the tile layers are not selectable, so the current row can only be a tile row
        // or none.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable |
                       (row < kTileLayerRows ? Qt::ItemIsSelectable : Qt::NoItemFlags));
        item->setCheckState(Qt::Checked);
        item->setToolTip(row < kTileLayerRows
                             ? QStringLiteral("Shown or hidden; choose the row the eraser works on")
                             : QStringLiteral("Shown or hidden in the view; the map keeps it"));
    }
    rows->setFocusPolicy(Qt::NoFocus);
    fitToRows();
    setWidget(rows);
    connect(rows, &QListWidget::itemChanged, this, &LayersDock::showVisibility);
    connect(rows, &QListWidget::currentRowChanged, this, &LayersDock::chooseEraseLayer);
    frame.addDockWidget(Qt::RightDockWidgetArea, this);
    FrameMenus::viewMenu(frame)->addAction(toggleViewAction());
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    documentEvents->onCurrentLayerChanged = [this](int) { followCurrentLayer(); };
    documentEvents->onViewSwitchesChanged = [this] { followSwitches(); };
    documentEvents->onMapReplaced = [this] {
        followCurrentLayer();
        followSwitches();
    };
    // Only the active-layer mark is set here; the check boxes stay checked until the first switch
    // change or map replacement.
    followCurrentLayer();
}

LayersDock::~LayersDock() = default;

void LayersDock::followSwitches() {
    const MapEditor* editor = resources.mapScreen();
    if (editor == nullptr)
        return;
    // Blocking itemChanged keeps this rereading from calling showVisibility back into the editor.
    const QSignalBlocker quiet(rows);
    for (int row = 0; row < viewLayerCount; ++row)
        rows->item(row)->setCheckState(editor->isViewLayerShown(kRows[row].layer) ? Qt::Checked
                                                                                  : Qt::Unchecked);
}

// As wide as the widest row can become, so that the mark moving never resizes the view.
void LayersDock::fitToRows() {
    QFont bold = rows->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (int row = 0; row < viewLayerCount; ++row) {
        const QString text = row < kTileLayerRows ? rowText(row) + activeMark : rowText(row);
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    rows->setFixedWidth(widest + rowDecorationWidth);
    // Every row in sight, no more: the dock below the overview leaves it the rest.
    rows->setFixedHeight(viewLayerCount * rows->sizeHintForRow(0) + 2 * rows->frameWidth());
}

QListWidgetItem* LayersDock::row(ViewLayer layer) const {
    return rows->item(static_cast<int>(layer));
}

// Any layer other than the object or upper layer, the ground layer included, maps to the ground
// row.
ViewLayer LayersDock::viewLayerOfMapLayer(int layer) {
    switch (layer) {
    case TileCatalogue::objectLayer:
        return ViewLayer::objects;
    case TileCatalogue::upperLayer:
        return ViewLayer::upper;
    default:
        return ViewLayer::ground;
    }
}

// The inverse for tile rows; any other row falls to the ground layer, but chooseEraseLayer passes
// only tile rows.
int LayersDock::mapLayerOfRow(int row) {
    switch (kRows[row].layer) {
    case ViewLayer::objects:
        return TileCatalogue::objectLayer;
    case ViewLayer::upper:
        return TileCatalogue::upperLayer;
    default:
        return TileCatalogue::groundLayer;
    }
}

void LayersDock::showVisibility(QListWidgetItem* item) {
    MapEditor* editor = resources.mapScreen();
    const int row = rows->row(item);
    if (editor == nullptr || row < 0 || row >= viewLayerCount)
        return;
    editor->setViewLayerShown(kRows[row].layer, item->checkState() == Qt::Checked);
}

void LayersDock::chooseEraseLayer(int row) {
    MapEditor* editor = resources.mapScreen();
    // A selection of -1 (none) or a row below the tile rows leaves the eraser as it is.
    if (editor != nullptr && row >= 0 && row < kTileLayerRows)
        editor->setEraseLayer(mapLayerOfRow(row));
}

void LayersDock::followCurrentLayer() {
    MapEditor* editor = resources.mapScreen();
    // Nothing happens while the painting layer is unchanged, so a row the person chose for the
    // eraser survives a map replacement that keeps the same layer.
    if (editor == nullptr || editor->getCurrentLayer() == lastMapLayer)
        return;
    lastMapLayer = editor->getCurrentLayer();
    markActive(viewLayerOfMapLayer(lastMapLayer));
    // The eraser starts on the layer just chosen for painting; another row may be chosen.
    rows->setCurrentRow(static_cast<int>(active));
}

// Only the tile rows are restyled: exactly the row of `layer` turns bold and gets the mark, and
// the others lose both.
void LayersDock::markActive(ViewLayer layer) {
    active = layer;
    const QSignalBlocker quiet(rows);
    for (int row = 0; row < kTileLayerRows; ++row) {
        QListWidgetItem* item = rows->item(row);
        const bool isActive = kRows[row].layer == layer;
        QFont font = item->font();
        font.setBold(isActive);
        item->setFont(font);
        item->setText(isActive ? rowText(row) + activeMark : rowText(row));
    }
}
