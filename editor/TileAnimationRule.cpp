/*
 * Maps a tile set and shape index to the animation that shape loops, if any. find picks a rule by
 * tile set: the two flag sets and the fountain set have their own shape ranges, and any other set
 * goes to the house lookup. That lookup first turns the set into a key shape and an offset, then
 * finds the fifteen-shape block holding the shape. A result names the block's first shape, its
 * frame count and the frame period.
 */
#include "editor/TileAnimationRule.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kFlagsShort = 70;
constexpr int kFlagsTall = 71;
constexpr int kFountains = 73;
constexpr int kFramesPerBlock = 15;
constexpr int kFlagPeriodMs = 120;
constexpr int kFlagShapeLimit = 150;
constexpr int kLoopPeriodMs = 150;
constexpr int kDefaultHouseOffset = 7;
// Blocks of 15 shapes after the key shape's own start: ten in a row, then two more that
// skip the blocks at 150 and 180.
constexpr int kHouseBlockRuns = 10;
constexpr int kHouseLateBlocks[] = {165, 195};

// Linear search of a braced list, used for the house sets' membership tests.
bool isIn(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool isInRange(int value, int first, int last) {
    return value >= first && value <= last;
}

} // namespace

std::optional<TileAnimationRule::Animation> TileAnimationRule::find(int tileSet, int shapeIndex) {
    if (tileSet == kFlagsShort || tileSet == kFlagsTall)
        return findFlag(shapeIndex);
    if (tileSet == kFountains)
        return findFountain(shapeIndex);
    return findHouse(tileSet, shapeIndex);
}

std::optional<TileAnimationRule::Animation> TileAnimationRule::findFlag(int shapeIndex) {
    if (shapeIndex < 0 || shapeIndex >= kFlagShapeLimit)
        return std::nullopt;
    // Flag shapes below 150 fall in blocks of 15: shape 37 gives 37 - 37 % 15 = 30, so frames 30
    // to 44 at 120 ms.
    return Animation{shapeIndex - shapeIndex % kFramesPerBlock, kFramesPerBlock, kFlagPeriodMs};
}

std::optional<TileAnimationRule::Animation> TileAnimationRule::findFountain(int shapeIndex) {
    struct Block {
        int first;
        int last;
        int frames;
    };
    // The fourth fountain has one frame fewer, and shapes 74 and 75 are stills.
    constexpr Block blocks[] = {{0, 14, 15},  {15, 29, 15}, {30, 44, 15},
                                {45, 59, 15}, {60, 73, 14}, {76, 90, 15}};
    // The first block containing the shape wins; shape 65 loops 60 to 73 as 14 frames, while 74,
    // 75 and anything past 90 stay still.
    for (const Block& block : blocks)
        if (isInRange(shapeIndex, block.first, block.last))
            return Animation{block.first, block.frames, kLoopPeriodMs};
    return std::nullopt;
}

bool TileAnimationRule::houseKey(int tileSet, int& key, int& offset) {
    // Offset 7 holds unless the matching group sets another; a set in no group returns false with
    // key left untouched.
    offset = kDefaultHouseOffset;
    if (isIn(tileSet, {29, 102, 124, 146, 30, 103, 125, 147, 39, 40}))
        key = 50;
    else if (isIn(tileSet, {31, 104, 126, 148, 41}))
        key = 58;
    else if (isIn(tileSet, {32, 105, 127, 149, 42}))
        key = 49;
    else if (isIn(tileSet, {33, 106, 128, 150, 43}))
        key = 45;
    else if (isIn(tileSet, {34, 107, 129, 151}))
        key = 41;
    else if (isIn(tileSet, {35, 108, 130, 152, 36, 109, 131, 153, 38, 45, 46, 48}))
        key = 37;
    else if (isIn(tileSet, {37, 110, 132, 154, 47})) {
        key = 37;
        offset = 11;
    } else if (isInRange(tileSet, 111, 116) || isInRange(tileSet, 118, 121) ||
               isInRange(tileSet, 133, 138) || isInRange(tileSet, 140, 143) ||
               isInRange(tileSet, 155, 160) || isInRange(tileSet, 162, 165))
        key = 37;
    else
        return false;
    return true;
}

std::optional<TileAnimationRule::Animation> TileAnimationRule::findHouse(int tileSet,
                                                                         int shapeIndex) {
    int key = 0;
    int offset = 0;
    if (!houseKey(tileSet, key, offset))
        return std::nullopt;
    // Animated blocks start offset shapes past the key. With key 50 and offset 7, first is 57, and
    // a key-range shape such as 52 maps to block 57 + 15 × 2 = 87.
    const int first = key + offset;
    // The key shape and the three after it each start their own block.
    if (isInRange(shapeIndex, key, key + 3))
        return Animation{first + kFramesPerBlock * (shapeIndex - key), kFramesPerBlock,
                         kLoopPeriodMs};
    // Any other shape is looked up in its own block: for first 57 the ten runs cover 57 to 206, so
    // shape 100 loops 87 to 101.
    for (int i = 0; i < kHouseBlockRuns; ++i) {
        int blockStart = first + kFramesPerBlock * i;
        if (isInRange(shapeIndex, blockStart, blockStart + kFramesPerBlock - 1))
            return Animation{blockStart, kFramesPerBlock, kLoopPeriodMs};
    }
    // The late blocks sit 165 and 195 past first, so for first 57 they cover 222 to 236 and 252 to
    // 266.
    for (int late : kHouseLateBlocks) {
        int blockStart = first + late;
        if (isInRange(shapeIndex, blockStart, blockStart + kFramesPerBlock - 1))
            return Animation{blockStart, kFramesPerBlock, kLoopPeriodMs};
    }
    return std::nullopt;
}
