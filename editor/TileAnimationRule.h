#pragma once

#include <optional>

// Which tiles are shown as looping animations: flags, fountains and the chimneys and
// windows of the house sets. An animation runs over `frameCount` consecutive shapes of the
// tile's own table starting at `firstShape`.
class TileAnimationRule {
public:
    struct Animation {
        int firstShape = 0;
        int frameCount = 0;
        int periodMs = 0;
    };

    TileAnimationRule() = delete;

    // The animation a tile of `tileSet` with shape `shapeIndex` becomes, or none when it
    // stays a still tile.
    static std::optional<Animation> find(int tileSet, int shapeIndex);

private:
    static std::optional<Animation> findFlag(int shapeIndex);
    static std::optional<Animation> findFountain(int shapeIndex);
    static std::optional<Animation> findHouse(int tileSet, int shapeIndex);
    // Key shape and offset of a house set; false for a set that is not a house.
    static bool houseKey(int tileSet, int& key, int& offset);
};
