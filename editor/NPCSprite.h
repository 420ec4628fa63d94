#pragma once

#include "editor/NPCLoop.h"
#include "engine/world/NYM_sSprite.h"

#include <memory>

class NYM_AnimatedShape;

// The moving figure that shows an NPC source on the map. An animated NPC (animation
// numbers up to 299) shows the first animation of its NPC table (frames 0-15) for a few
// marks, then the second (frames 16-31) for one mark, and so on; a still NPC (300 and up)
// shows a figure of the still-figure tile set.
class NPCSprite : public NYM_sSprite {
public:
    static constexpr int lastAnimatedNumber = 299;
    static constexpr int firstStillNumber = 300;
    static constexpr int framesPerAnimation = 16;
    static constexpr int frameTimeMs = 100;
    static constexpr int figureOffsetY = 35;
    // Marks the first animation is shown at the start, and the range drawn afterwards.
    static constexpr int initialMarks = 2;
    static constexpr int fewestMarks = 2;
    static constexpr int mostMarks = 5;
    static constexpr int marksOfSecond = 1;

    // (x, y): left and bottom of the cell the NPC stands on, in map pixels.
    NPCSprite(NYM_TiledMap* map, int x, int y, int animNumber);
    NPCSprite(const NPCSprite&) = delete;
    NPCSprite& operator=(const NPCSprite&) = delete;
    ~NPCSprite() override;

    // One mark of the animation shown: counts down and switches animations.
    void loopEnded();

    int isPlayingSecond() const { return playingSecond; }
    int getLoopsLeft() const { return loopsLeft; }
    int isAnimated() const { return animated; }
    NYM_AnimatedShape* getFirstAnimation() const { return firstAnimation.get(); }
    // Null when the NPC table has no second animation.
    NYM_AnimatedShape* getSecondAnimation() const { return secondAnimation.get(); }

    static int objectCount;

private:
    void makeAnimations(int animNumber, const std::uint8_t* palette);
    void takeStillFigure(int animNumber);
    void showAnimation(NYM_AnimatedShape* shown, NYM_AnimatedShape* hidden);

    NPCLoop loop;
    int playingSecond = 0;
    int loopsLeft = initialMarks;
    std::unique_ptr<NYM_AnimatedShape> firstAnimation;
    std::unique_ptr<NYM_AnimatedShape> secondAnimation;
    int animated = 0;
};
