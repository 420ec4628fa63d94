#pragma once

#include "tools/datagen/IsoCanvas.h"

#include <vector>

// Small people for the NPC tables: 32 frames each, 0-15 walking and 16-31 idling.
class FigurePainter {
public:
    static constexpr int frameCount = 32;
    static constexpr int framesPerAnimation = 16;
    static constexpr int width = 48;
    static constexpr int height = 72;

    // The frames of NPC `npc`: its clothes, hair and build follow from the number.
    static std::vector<ShapeArt> npcFrames(const Noise& noise, int npc);
    // One standing figure per shape, for still NPCs, followed by monoliths.
    static std::vector<ShapeArt> stillFigures(const Noise& noise);
    // Frame `frame` (0..31) of NPC `npc`.
    static ShapeArt figure(const Noise& noise, int npc, int frame);
};
