#pragma once

#include "engine/base/NYM_Callback.h"
#include "engine/base/NYM_TimeReq.h"
#include "engine/base/NYM_TimeVal.h"
#include "engine/shapes/NYM_BaseShape.h"

#include <vector>

// A sequence of frames shown one after another. Draw-driven (the default), each draw of a
// running animation advances it one frame; in timer mode (setInterval) a timed request
// advances it every frame time and tells the observers, so the views showing it redraw.
// The frames stay with their tables unless ownsFrames is set; only a pointer changes per
// frame.
class NYM_AnimatedShape : public NYM_BaseShape, public NYM_Callback {
public:
    // `frameCount` must be positive.
    explicit NYM_AnimatedShape(int frameCount);
    ~NYM_AnimatedShape() override;

    int width() override;
    int height() override;
    void drawTransparent(int x, int y) override;
    void drawStretched(int left, int top, int right, int bottom) override;
    int hasTransparency() override;
    const NYM_Color& transparentColor() override;
    const std::uint8_t* palette() override;
    int isTransparentAt(int x, int y) override;
    void opaqueBounds(int& left, int& top, int& right, int& bottom) override;
    NYM_AnimatedShape* asAnimatedShape() override { return this; }

    // The timer step: advance, tell the observers and queue the next step.
    void fire(std::int32_t param) override;

    // Stores frame i (ignored out of range); a hollow shape is resolved first.
    void setFrame(int i, NYM_BaseShape* shape);
    // Timer mode with this frame time; ms <= 0 stops the animation.
    void setInterval(int ms);
    // Starts running, from a random frame when `randomFrame` is non-zero.
    void start(int randomFrame);
    void stop();
    void setCurrentFrame(int i);
    // Cancels the timed request and returns to draw-driven mode.
    void stopTimer();
    // Back to `frameCount` empty frames, idle and draw-driven.
    void reset(int frameCount);
    // One frame step.
    void advance();
    // Gives the palette to every frame that is an MGL_Shape.
    void setPalette(const std::uint8_t* palette);

    // Called once at the first of a quarter, half or full cycle, or the end of a one-shot run.
    void setMarkCallback(NYM_Callback* callback) { markCallback = callback; }
    // Called once when the current frame reaches `trigger`.
    void setFrameCallback(NYM_Callback* callback, int trigger);
    // Called after every advance.
    void setStepCallback(NYM_Callback* callback) { stepCallback = callback; }
    void setOneShot(int flag) { oneShot = flag; }
    void setOwnsFrames(int flag) { ownsFrames = flag; }
    // The timer step destroys the animation after its advance.
    void setDestroyWhenDone(int flag) { destroyWhenDone = flag; }

    int getFrameCount() const { return frameCount; }
    int getCurrentFrame() const { return currentFrame; }
    NYM_BaseShape* getShownFrame() const { return shownFrame; }
    NYM_BaseShape* getFrame(int i) const;
    int isIdle() const { return idle; }
    int isDrawDriven() const { return drawDriven; }
    bool isTimerQueued() const { return timer.isQueued() != 0; }

    static int objectCount;

private:
    void queueStep();
    void callAndClear(NYM_Callback*& callback);
    void destroyFrames();

    int ownsFrames = 0;
    int frameCount;
    int currentFrame = 0;
    NYM_BaseShape* shownFrame = nullptr;
    std::vector<NYM_BaseShape*> frames;
    int drawDriven = 1;
    int oneShot = 0;
    NYM_TimeReq timer;
    NYM_TimeVal interval;
    int idle = 1;
    NYM_Callback* markCallback = nullptr;
    int destroyWhenDone = 0;
    NYM_Callback* frameCallback = nullptr;
    int frameTrigger = 0;
    NYM_Callback* stepCallback = nullptr;
};
