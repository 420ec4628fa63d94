#include "app/CDLGTileSet.h"

#include "app/CDlgMapTiles.h"
#include "app/KitSurfaceWidget.h"
#include "app/TileSetCategory.h"
#include "app/ui/UiWindowPlacement.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/StatusPanes.h"
#include "engine/gfx/GraphicsSelection.h"
#include "engine/widgets/NYM_ScrollWindow.h"
#include "engine/widgets/NYM_Widget.h"

#include <QMouseEvent>

namespace {

constexpr int buttonsPerRow = 5;
constexpr int listRows = 10;
constexpr int firstListPosition = 1;
// Room the render surface keeps beyond the window on each axis.
constexpr int renderSlack = 150;
// Picture-area margin: with both scroll bars showing, and without.
constexpr int marginWithBars = 21;
constexpr int marginWithoutBars = 5;
// The browser sits over the bottom of the main frame.
constexpr int overlapWithFrame = 50;
constexpr int extraWidth = 10;
constexpr int extraHeight = 25;
// The picture area before the graphics system sizes it (dialog units 360 × 112), and the
// largest it grows to with the window (the render surface is made that large once).
constexpr int initialPictureWidth = 540;
constexpr int initialPictureHeight = 182;
constexpr int largestPictureWidth = 1800;
constexpr int largestPictureHeight = 1200;

CDLGTileSet* liveBrowser = nullptr;

const std::string missingSetNote = " (not in this data tree)";

} // namespace

int CDLGTileSet::browserBound = 0;

CDLGTileSet::CDLGTileSet(QWidget* mainFrame)
    : UiDialog(makeTemplate()), currentCategory(TileSetCategory::buildings),
      frameWindow(mainFrame) {
    listPosOfCategory.fill(firstListPosition);
    for (const TileSetCategory& category : TileSetCategory::all()) {
        const int number = category.number;
        onClicked(category.browserButtonId, [this, number] { switchCategory(number); });
    }
    onSelectionChanged(listId, [this] { chooseTileSet(); });
    setMouseTracking(true);
    refreshTimer.setInterval(refreshPeriodMs);
    connect(&refreshTimer, &QTimer::timeout, this, &CDLGTileSet::refreshPictures);
    liveBrowser = this;
}

CDLGTileSet::~CDLGTileSet() {
    if (liveBrowser == this)
        liveBrowser = nullptr;
}

CDLGTileSet* CDLGTileSet::instance() {
    return liveBrowser;
}

UiDialogTemplate CDLGTileSet::makeTemplate() {
    UiDialogTemplate dialogTemplate;
    UiDialogTemplate::Row row;
    for (const TileSetCategory& category : TileSetCategory::all()) {
        row.push_back(UiControlDesc::pushButton(category.browserButtonId, category.browserText));
        if (static_cast<int>(row.size()) == buttonsPerRow) {
            dialogTemplate.addRow(row);
            row.clear();
        }
    }
    if (!row.empty())
        dialogTemplate.addRow(row);
    dialogTemplate.addRow(
        {UiControlDesc::listBox(listId).labelled("Tiles In Set").sorted().visibleRows(listRows),
         UiControlDesc::custom(pictureId,
                               [](QWidget* parent) {
                                   auto* area = new KitSurfaceWidget(parent);
                                   area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                                   area->setLineWidth(1);
                                   area->setFixedSize(initialPictureWidth, initialPictureHeight);
                                   area->setEngineSized(true);
                                   area->setMouseTracking(true);
                                   return area;
                               })
             .span(buttonsPerRow - 1)
             .growing()});
    dialogTemplate.setButtons(UiDialogButtons::None);
    return dialogTemplate;
}

KitSurfaceWidget* CDLGTileSet::pictureArea() const {
    return qobject_cast<KitSurfaceWidget*>(control(pictureId));
}

MapEditor1* CDLGTileSet::palette() {
    EditorResources* resources = EditorResources::instance();
    return resources != nullptr ? resources->paletteScreen() : nullptr;
}

void CDLGTileSet::queueMapRedraw() {
    EditorResources* resources = EditorResources::instance();
    MapEditor* editor = resources != nullptr ? resources->mapScreen() : nullptr;
    if (editor != nullptr && editor->rootWidget() != nullptr)
        MGL_GraphicsSystem::instance(0).queueRedraw(editor->rootWidget());
}

int& CDLGTileSet::listPosition(int category) {
    return listPosOfCategory[static_cast<std::size_t>(category - 1)];
}

void CDLGTileSet::open() {
    if (isOpen != 0)
        return;
    openModeless();
    // Placed once shown, when the window system knows the size of its frame.
    placeBelowMainFrame();
}

void CDLGTileSet::onInitDialog() {
    passMovesToTheWindow();
    if (browserBound == 0)
        bindPictureArea();
    if (EditorResources* resources = EditorResources::instance())
        resources->showScreen(palette(), paletteSystem);
    isOpen = 1;
    switchCategory(TileSetCategory::ground);
    refreshTimer.start();
}

void CDLGTileSet::bindPictureArea() {
    KitSurfaceWidget* area = pictureArea();
    MapEditor1* pictures = palette();
    if (area == nullptr || pictures == nullptr || pictures->getScrollWindow() == nullptr)
        return;
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(paletteSystem);
    area->setSurfaceSource([&system] { return system.getWindowedDC(); });
    const NYM_ScrollWindow* scroll = pictures->getScrollWindow();
    const int width = scroll->visibleWidth();
    const int height = scroll->visibleHeight();
    const bool bothBars = scroll->hasVerticalBar() && scroll->hasHorizontalBar();
    const int margin = bothBars ? marginWithBars : marginWithoutBars;
    system.initOnWindowAt(largestPictureWidth + renderSlack, largestPictureHeight + renderSlack,
                          width + margin, height + margin, area->x(), area->y(), area);
    // From here on the layout sizes the area: it grows with the window.
    area->setEngineSized(false);
    area->setMinimumSize(area->size());
    area->setMaximumSize(largestPictureWidth, largestPictureHeight);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    area->installEventFilter(this);
    browserBound = 1;
}

bool CDLGTileSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == pictureArea())
        fitPicturesToArea();
    return UiDialog::eventFilter(watched, event);
}

// A resized area gets a window surface of its size and the palette laid out for it.
void CDLGTileSet::fitPicturesToArea() {
    KitSurfaceWidget* area = pictureArea();
    MapEditor1* pictures = palette();
    if (browserBound == 0 || area == nullptr || pictures == nullptr)
        return;
    const GraphicsSelection paletteSelection(paletteSystem);
    MGL_GraphicsSystem& system = MGL_GraphicsSystem::instance(paletteSystem);
    system.resizeWindowDC(area);
    pictures->fitTo(area->clientWidth(), area->clientHeight());
    system.invalidateAll();
    system.requestUpdate();
    system.paint();
}

void CDLGTileSet::placeBelowMainFrame() {
    if (frameWindow == nullptr)
        return;
    const QRect frame = frameWindow->frameGeometry();
    adjustSize();
    resize(width() + extraWidth, height() + extraHeight);
    UiWindowPlacement::moveTo(this,
                              QPoint(frame.left(), frame.y() + frame.height() - overlapWithFrame));
}

void CDLGTileSet::selectCategoryByKey(int key) {
    if (const TileSetCategory* category = TileSetCategory::byKeyNumber(key))
        switchCategory(category->number);
}

void CDLGTileSet::showChosenTileSet(int tileSet) {
    if (isOpen == 0 || tileSet < 0 || tileSet >= TileCatalogue::numTileSets)
        return;
    const int category = TileCatalogue::tileSetCategory(tileSet);
    if (TileSetCategory::byNumber(category) != nullptr && category != currentCategory) {
        currentCategory = category;
        fillTileSetList(*this, listId, category);
    }
    showInList(tileSet);
    setCaption(QString::fromStdString(TileCatalogue::tileSetName(tileSet)));
}

// Selects the entry of `tileSet` without choosing it again (or nothing when the list does
// not hold it), and remembers it as the category's choice.
void CDLGTileSet::showInList(int tileSet) {
    const int position = tileSetListPosition(*this, listId, tileSet);
    setCurSel(listId, position);
    if (position >= 0)
        listPosition(currentCategory) = position;
}

void CDLGTileSet::switchCategory(int category) {
    MapEditor1* pictures = palette();
    const int leaving = listPosition(currentCategory);
    if (pictures != nullptr && leaving < itemCount(listId)) {
        const int tileSet = itemData(listId, leaving);
        if (tileSet >= 0 && tileSet < TileCatalogue::numTileSets)
            shapeOfTileSet[static_cast<std::size_t>(tileSet)] = pictures->currentShape;
    }
    currentCategory = category;
    fillTileSetList(*this, listId, category);
    setCurSel(listId, listPosition(category));
    chooseTileSet();
}

void CDLGTileSet::chooseTileSet() {
    const int position = curSel(listId);
    MapEditor1* pictures = palette();
    if (position < 0 || pictures == nullptr)
        return;
    const int tileSet = itemData(listId, position);
    if (tileSet < 0 || tileSet >= TileCatalogue::numTileSets)
        return;
    selectGraphicsSystem(paletteSystem);
    pictures->showTileSet(tileSet);
    const std::string name = TileCatalogue::tileSetName(tileSet);
    setCaption(QString::fromStdString(name));
    listPosition(currentCategory) = position;
    // A set whose pictures the tree lacks is never painted with: the map would name a set the
    // game cannot load, drawn with another set's shapes.
    if (pictures->currentTileSet != tileSet) {
        StatusPanes::write(StatusPanes::tileSetPane, name + missingSetNote);
        return;
    }
    StatusPanes::write(StatusPanes::tileSetPane, name);
    const int shape = shapeOfTileSet[static_cast<std::size_t>(tileSet)];
    pictures->currentShape = shape;
    pictures->currentTileSet = tileSet;
    pictures->markedPicture = shape;
    pictures->pickPicture(shape, shape);
    queueMapRedraw();
    if (CDlgMapTiles* mapTiles = CDlgMapTiles::instance())
        mapTiles->showChosenTileSet(tileSet);
}

// The widgets that only hold the layout are the window's background: pointer moves over
// them, and over the picture area, go on to the window as moves over the window itself.
void CDLGTileSet::passMovesToTheWindow() {
    for (QWidget* holder : findChildren<QWidget*>())
        if (holder->metaObject() == &QWidget::staticMetaObject)
            holder->setMouseTracking(true);
}

std::optional<QPoint> CDLGTileSet::picturePoint(const QPointF& windowPoint) const {
    const KitSurfaceWidget* area = pictureArea();
    if (area == nullptr)
        return std::nullopt;
    const QPointF inArea = area->mapFrom(this, windowPoint);
    if (!area->rect().contains(inArea.toPoint()))
        return std::nullopt;
    return area->surfacePoint(inArea);
}

// A left press over the picture area picks with the palette; wherever it lands, the shape
// now current is what the current tile set remembers.
void CDLGTileSet::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selectGraphicsSystem(paletteSystem);
        if (MapEditor1* pictures = palette())
            pictures->setExtendingChoice(
                event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier));
        if (const auto at = picturePoint(event->position()))
            MGL_GraphicsSystem::instance(paletteSystem).leftButtonDown(at->x(), at->y());
        if (MapEditor1* pictures = palette()) {
            const int tileSet = pictures->currentTileSet;
            if (tileSet >= 0 && tileSet < TileCatalogue::numTileSets)
                shapeOfTileSet[static_cast<std::size_t>(tileSet)] = pictures->currentShape;
        }
    }
    UiDialog::mousePressEvent(event);
}

void CDLGTileSet::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selectGraphicsSystem(paletteSystem);
        if (const auto at = picturePoint(event->position()))
            MGL_GraphicsSystem::instance(paletteSystem).leftButtonUp(at->x(), at->y());
    }
    UiDialog::mouseReleaseEvent(event);
}

void CDLGTileSet::mouseMoveEvent(QMouseEvent* event) {
    selectGraphicsSystem(paletteSystem);
    if (const auto at = picturePoint(event->position()))
        MGL_GraphicsSystem::instance(paletteSystem).mouseMove(at->x(), at->y());
    UiDialog::mouseMoveEvent(event);
}

// Marks the current shape's picture again (a rebuilt grid starts unmarked) and keeps the
// map showing the current choice. A set chosen elsewhere leaves nothing marked: its current
// shape number belongs to another set, so no picture of this one stands for it.
void CDLGTileSet::refreshPictures() {
    MapEditor1* pictures = palette();
    if (pictures == nullptr)
        return;
    {
        const GraphicsSelection paletteSelection(paletteSystem);
        MGL_GraphicsSystem::instance(paletteSystem).paint();
        if (pictures->markedPicture >= 0)
            pictures->pickPicture(pictures->currentShape, pictures->currentShape);
    }
    queueMapRedraw();
}

void CDLGTileSet::changeEvent(QEvent* event) {
    UiDialog::changeEvent(event);
    // A release that happens elsewhere never reaches the map window: no drag may go on.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        MGL_GraphicsSystem::instance(0).resetLeftButton();
}

void CDLGTileSet::onWindowClosed() {
    refreshTimer.stop();
    browserBound = 0;
    isOpen = 0;
    if (EditorResources* resources = EditorResources::instance())
        resources->showScreen(resources->mapScreen(), 0);
    MGL_GraphicsSystem::instance(paletteSystem).release();
}
