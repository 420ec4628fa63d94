#include "editor/NPCSprite.h"

#include "editor/EditorResources.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/base/DataPath.h"
#include "engine/base/NYM_Random.h"
#include "engine/base/NYM_String.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/shapes/NYM_PicTable.h"

#include <cstdio>

int NPCSprite::objectCount = 0;

namespace {

MGL_ShapeTabManager* shapeTables() {
    EditorResources* resources = EditorResources::instance();
    return resources != nullptr ? resources->shapeTables() : nullptr;
}

const char* shapeBasePath() {
    EditorResources* resources = EditorResources::instance();
    return resources != nullptr ? resources->shapeBasePath() : TileCatalogue::shapeBasePath;
}

// An animation of the table's shapes first..first+count-1, up to the first missing one;
// null when the table has not even the first.
std::unique_ptr<NYM_AnimatedShape> animationOf(NYM_PicTable& table, int first, int count) {
    int frames = 0;
    while (frames < count && table.getShape(first + frames) != nullptr)
        ++frames;
    if (frames == 0)
        return nullptr;
    auto animation = std::make_unique<NYM_AnimatedShape>(frames);
    for (int i = 0; i < frames; ++i)
        animation->setFrame(i, table.getShape(first + i));
    animation->setInterval(NPCSprite::frameTimeMs);
    return animation;
}

} // namespace

NPCSprite::NPCSprite(NYM_TiledMap* map, int x, int y, int animNumber)
    : NYM_sSprite(map, x, y, nullptr), loop(this),
      animated(animNumber <= lastAnimatedNumber ? 1 : 0) {
    ++objectCount;
    NYM_String path;
    path.format("%s\\Misc\\npc03.pcx", shapeBasePath());
    MGL_Shape picture;
    picture.loadOpaque(DataPath::resolve(path.c_str()).c_str());
    const std::uint8_t* palette = picture.palette();
    if (palette == nullptr) {
        std::printf("fname = %s \n", path.c_str());
        std::fflush(stdout);
    }
    if (animated != 0)
        makeAnimations(animNumber, palette);
    else
        takeStillFigure(animNumber);
}

NPCSprite::~NPCSprite() {
    // The animations go first: the sprite still observes the one it shows.
    firstAnimation.reset();
    secondAnimation.reset();
    --objectCount;
}

void NPCSprite::makeAnimations(int animNumber, const std::uint8_t* palette) {
    MGL_ShapeTabManager* tables = shapeTables();
    const int tableNumber = animNumber + TileCatalogue::firstNpcTable;
    if (tables == nullptr || animNumber < 0)
        return;
    tables->loadSlot(tableNumber);
    NYM_PicTable* table = tables->getTable(tableNumber);
    if (table == nullptr)
        return;
    firstAnimation = animationOf(*table, 0, framesPerAnimation);
    secondAnimation = animationOf(*table, framesPerAnimation, framesPerAnimation);
    if (firstAnimation == nullptr)
        return;
    for (NYM_AnimatedShape* animation : {firstAnimation.get(), secondAnimation.get()}) {
        if (animation == nullptr)
            continue;
        animation->setMarkCallback(&loop);
        if (palette != nullptr)
            animation->setPalette(palette);
    }
    setShape(firstAnimation.get());
    setShapeOffsetY(figureOffsetY);
    firstAnimation->start(1);
}

void NPCSprite::takeStillFigure(int animNumber) {
    MGL_ShapeTabManager* tables = shapeTables();
    NYM_PicTable* table =
        tables != nullptr ? tables->getTable(TileCatalogue::stillNpcTileSet) : nullptr;
    if (table != nullptr)
        setShape(table->getShape(animNumber - firstStillNumber));
}

void NPCSprite::showAnimation(NYM_AnimatedShape* shown, NYM_AnimatedShape* hidden) {
    setShape(shown);
    hidden->stop();
    shown->start(0);
    shown->setMarkCallback(&loop);
}

void NPCSprite::loopEnded() {
    if (animated == 0 || firstAnimation == nullptr)
        return;
    --loopsLeft;
    // Without a second animation the first one simply keeps going.
    if (loopsLeft <= 0 && secondAnimation != nullptr) {
        if (playingSecond != 0) {
            loopsLeft = static_cast<int>(NYM_Random::random(fewestMarks, mostMarks));
            playingSecond = 0;
            showAnimation(firstAnimation.get(), secondAnimation.get());
        } else {
            loopsLeft = marksOfSecond;
            playingSecond = 1;
            showAnimation(secondAnimation.get(), firstAnimation.get());
        }
        return;
    }
    if (loopsLeft <= 0)
        loopsLeft = initialMarks;
    NYM_AnimatedShape* shown = playingSecond != 0 ? secondAnimation.get() : firstAnimation.get();
    shown->setMarkCallback(&loop);
}
