/*
 * Builds the map figure for an NPC source and runs its two-animation cycle. The constructor
 * fetches the figures' palette through a single cache shared by every sprite. It then either
 * builds up to two animations from the NPC's shape table (numbers up to 299) or takes a still
 * figure (300 and up). Both animations carry the sprite's NPCLoop as their mark callback. Each
 * mark reaches loopEnded, which counts loopsLeft down and, at zero, swaps the shown animation
 * through showAnimation.
 */
#include "editor/NPCSprite.h"

#include "editor/EditorResources.h"
#include "editor/catalogue/TileCatalogue.h"
#include "engine/base/NYM_Random.h"
#include "engine/base/NYM_String.h"
#include "engine/kit/KitPictureLoader.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_AnimatedShape.h"
#include "engine/shapes/NYM_PicTable.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int NPCSprite::objectCount = 0;

namespace {

// Null when there is no EditorResources instance; makeAnimations and takeStillFigure then leave
// the sprite without a shape.
MGL_ShapeTabManager* shapeTables() {
    EditorResources* resources = EditorResources::instance();
    return resources != nullptr ? resources->shapeTables() : nullptr;
}

// Falls back to the catalogue's base path when there is no EditorResources instance, so a palette
// path can still be formed.
const char* shapeBasePath() {
    EditorResources* resources = EditorResources::instance();
    return resources != nullptr ? resources->shapeBasePath() : TileCatalogue::shapeBasePath;
}

// An animation of the table's shapes first..first+count-1, up to the first missing one;
// null when the table has not even the first.
std::unique_ptr<NYM_AnimatedShape> animationOf(NYM_PicTable& table, int first, int count) {
    // Counts consecutive present shapes: for a table holding only shapes 0 to 9,
    // animationOf(table, 0, 16) has 10 frames and animationOf(table, 16, 16) returns null.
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

// The one cache entry figurePalette keeps: its key (name and working folder), plus the write time
// and size used to notice a changed file.
struct PaletteFile {
    std::string name;   // as the data tree's own files write it
    std::string folder; // the working folder it was looked for from
    std::string path;   // where it was found, empty when nowhere
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::vector<std::uint8_t> palette;
};

// The error_code overload returns an empty path on failure instead of throwing.
std::string workingFolder() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

// A missing file stays missing for the same tree; a found one is read again when it changed.
bool unchanged(const PaletteFile& file, const std::string& name) {
    // The same name can locate a different file from a different working folder, so both must
    // match.
    if (file.name != name || file.folder != workingFolder())
        return false;
    // An empty path records a lookup that found nothing usable; that result is kept rather than
    // retried for every sprite.
    if (file.path.empty())
        return true;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file.path, error);
    // A failed stat, for example on a removed file, also counts as a change and forces a reload.
    if (error || written != file.written)
        return false;
    const auto size = std::filesystem::file_size(file.path, error);
    return !error && size == file.size;
}

// The figures' palette picture, found and read again only when the file changed: a paste of
// a village places hundreds of figures.
const std::vector<std::uint8_t>& figurePalette(const std::string& name) {
    // One static entry is shared by all callers, so a different name replaces it and alternating
    // names reload each time.
    static PaletteFile cached;
    if (unchanged(cached, name))
        return cached.palette;
    // Every field is reset before the re-read, so no stale palette survives a failed load.
    cached = PaletteFile{name, workingFolder(), KitPictureLoader::locate(name), {}, 0, {}};
    std::error_code error;
    // With an empty path this stat fails and sets error, which skips file_size and leaves the
    // entry marked missing below.
    cached.written = std::filesystem::last_write_time(cached.path, error);
    if (!error)
        cached.size = std::filesystem::file_size(cached.path, error);
    MGL_Shape picture;
    // The palette comes from loading the picture by its name, not from the located path.
    picture.loadOpaque(name.c_str());
    cached.palette = picture.copyPalette();
    // A failed stat or an empty palette marks the entry missing, so unchanged keeps returning this
    // palette without reloading until the name or the folder changes.
    if (error || cached.palette.empty())
        cached.path.clear();
    return cached.palette;
}

} // namespace

// animated is 1 up to animation 299: 13 builds animations from an NPC table, while 305 takes still
// figure 5.
NPCSprite::NPCSprite(NYM_TiledMap* map, int x, int y, int animNumber)
    : NYM_sSprite(map, x, y, nullptr), loop(this),
      animated(animNumber <= lastAnimatedNumber ? 1 : 0) {
    ++objectCount;
    NYM_String path;
    path.format("%s\\Misc\\npc03.pcx", shapeBasePath());
    const std::vector<std::uint8_t>& palette = figurePalette(path.c_str());
    // When the palette is empty, the path searched for is printed and the animations keep their
    // own palettes.
    if (palette.empty()) {
        std::printf("fname = %s \n", path.c_str());
        std::fflush(stdout);
    }
    if (animated != 0)
        makeAnimations(animNumber, palette.empty() ? nullptr : palette.data());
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
    // Animation 13 uses table firstNpcTable + 13.
    const int tableNumber = animNumber + TileCatalogue::firstNpcTable;
    // A negative number or missing tables leave both animations null, and loopEnded then ignores
    // every mark.
    if (tables == nullptr || animNumber < 0)
        return;
    tables->loadSlot(tableNumber);
    NYM_PicTable* table = tables->getTable(tableNumber);
    if (table == nullptr)
        return;
    // Frames 0-15 make the first animation and 16-31 the second; either may be shorter, or null.
    firstAnimation = animationOf(*table, 0, framesPerAnimation);
    secondAnimation = animationOf(*table, framesPerAnimation, framesPerAnimation);
    // Without a first animation nothing is shown, even when frames from 16 on exist.
    if (firstAnimation == nullptr)
        return;
    for (NYM_AnimatedShape* animation : {firstAnimation.get(), secondAnimation.get()}) {
        if (animation == nullptr)
            continue;
        // Both animations get the callback and palette now, so a later swap needs only
        // showAnimation.
        animation->setMarkCallback(&loop);
        if (palette != nullptr)
            animation->setPalette(palette);
    }
    setShape(firstAnimation.get());
    setShapeOffsetY(figureOffsetY);
    // Only the first animation runs at creation; the second waits until loopEnded swaps to it.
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
    // Stopping the hidden animation leaves only the shown one running.
    hidden->stop();
    shown->start(0);
    shown->setMarkCallback(&loop);
}

// Trace: loopsLeft starts at 2 with the first animation shown. Two marks bring it to 0, the second
// animation plays for 1 mark, and then the first returns for a random 2 to 5 marks.
void NPCSprite::loopEnded() {
    // Still figures and failed loads ignore marks.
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
    // With no second animation the count restarts at initialMarks instead of falling without end.
    if (loopsLeft <= 0)
        loopsLeft = initialMarks;
    NYM_AnimatedShape* shown = playingSecond != 0 ? secondAnimation.get() : firstAnimation.get();
    shown->setMarkCallback(&loop);
}
