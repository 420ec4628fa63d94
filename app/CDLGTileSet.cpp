#include "app/CDLGTileSet.h"

#include "app/GraphicsSelection.h"
#include "app/KitSurfaceWidget.h"
#include "app/TileSetCategory.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/MapEditor1.h"
#include "editor/StatusPanes.h"
#include "engine/widgets/NYM_ScrollWindow.h"
#include "engine/widgets/NYM_Widget.h"

#include <QMouseEvent>

namespace {

constexpr int tileSetPane = 1;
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
// The picture area before the graphics system sizes it (dialog units 360 × 112).
constexpr int initialPictureWidth = 540;
constexpr int initialPictureHeight = 182;

CDLGTileSet* liveBrowser = nullptr;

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
         UiControlDesc::custom(pictureId, [](QWidget* parent) {
             auto* area = new KitSurfaceWidget(parent);
             area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
             area->setLineWidth(1);
             area->setFixedSize(initialPictureWidth, initialPictureHeight);
             area->setEngineSized(true);
             area->setMouseTracking(true);
             return area;
         }).span(buttonsPerRow - 1)});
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
}

void CDLGTileSet::onInitDialog() {
    if (KitSurfaceWidget* area = pictureArea())
        area->installEventFilter(this);
    if (browserBound == 0)
        bindPictureArea();
    if (EditorResources* resources = EditorResources::instance())
        resources->showScreen(palette(), paletteSystem);
    isOpen = 1;
    switchCategory(TileSetCategory::ground);
    placeBelowMainFrame();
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
    system.initOnWindowAt(width + margin + renderSlack, height + margin + renderSlack,
                          width + margin, height + margin, area->x(), area->y(), area);
    browserBound = 1;
}

void CDLGTileSet::placeBelowMainFrame() {
    if (frameWindow == nullptr)
        return;
    const QRect frame = frameWindow->frameGeometry();
    adjustSize();
    move(frame.left(), frame.bottom() - overlapWithFrame);
    resize(width() + extraWidth, height() + extraHeight);
}

void CDLGTileSet::selectCategoryByKey(int key) {
    if (const TileSetCategory* category = TileSetCategory::byKeyNumber(key))
        switchCategory(category->number);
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
    StatusPanes::write(tileSetPane, name);
    setCaption(QString::fromStdString(name));
    listPosition(currentCategory) = position;
    const int shape = shapeOfTileSet[static_cast<std::size_t>(tileSet)];
    pictures->currentShape = shape;
    pictures->currentTileSet = tileSet;
    pictures->markedPicture = shape;
    pictures->pickPicture(shape, shape);
    queueMapRedraw();
}

bool CDLGTileSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched != pictureArea())
        return UiDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = pictureArea()->surfacePoint(mouse->position());
            pickWithMouse(at.x(), at.y());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            selectGraphicsSystem(paletteSystem);
            const QPoint at = pictureArea()->surfacePoint(mouse->position());
            MGL_GraphicsSystem::instance(paletteSystem).leftButtonUp(at.x(), at.y());
        }
        break;
    case QEvent::MouseMove: {
        selectGraphicsSystem(paletteSystem);
        const QPoint at = pictureArea()->surfacePoint(mouse->position());
        MGL_GraphicsSystem::instance(paletteSystem).mouseMove(at.x(), at.y());
        break;
    }
    default:
        break;
    }
    return UiDialog::eventFilter(watched, event);
}

void CDLGTileSet::pickWithMouse(int x, int y) {
    selectGraphicsSystem(paletteSystem);
    MGL_GraphicsSystem::instance(paletteSystem).leftButtonDown(x, y);
    if (MapEditor1* pictures = palette()) {
        const int tileSet = pictures->currentTileSet;
        if (tileSet >= 0 && tileSet < TileCatalogue::numTileSets)
            shapeOfTileSet[static_cast<std::size_t>(tileSet)] = pictures->currentShape;
    }
}

// Marks the current shape's picture again (a rebuilt grid starts unmarked) and keeps the
// map showing the current choice.
void CDLGTileSet::refreshPictures() {
    MapEditor1* pictures = palette();
    if (pictures == nullptr)
        return;
    {
        const GraphicsSelection paletteSelection(paletteSystem);
        MGL_GraphicsSystem::instance(paletteSystem).paint();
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
