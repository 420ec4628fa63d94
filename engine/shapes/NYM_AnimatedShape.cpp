/*
 * Runs a frame animation. `frames` holds shapes that belong to their tables unless ownsFrames is
 * set, `currentFrame` indexes it, and `shownFrame` is the frame drawn and asked about. advance
 * moves one step, fires the mark, frame and step callbacks, and resolves hollow frames. In
 * draw-driven mode the draws call advance; in timer mode fire calls it from the timed request and
 * then queues the next step. start and stop toggle `idle`, while setInterval, stopTimer and reset
 * switch modes. Queries go to shownFrame and give zero or null while it is null.
 */
#include "engine/shapes/NYM_AnimatedShape.h"

#include "engine/base/NYM_Random.h"
#include "engine/gfx/NYM_Color.h"
#include "engine/shapes/MGL_Shape.h"
#include "engine/shapes/NYM_HollowShape.h"
#include "engine/shapes/ShapeDisplay.h"

#include <cassert>
#include <cstdio>
#include <set>

int NYM_AnimatedShape::objectCount = 0;

namespace {

// A shared colour to return by reference when no frame is shown.
const NYM_Color& defaultColour() {
    static const NYM_Color colour(0);
    return colour;
}

// Swaps a hollow shape for its loaded shape, which may be null.
NYM_BaseShape* resolved(NYM_BaseShape* shape) {
    if (auto* hollow = dynamic_cast<NYM_HollowShape*>(shape)) {
        return hollow->resolve();
    }
    return shape;
}

} // namespace

NYM_AnimatedShape::NYM_AnimatedShape(int frameCount)
    : frameCount(frameCount), frames(frameCount > 0 ? static_cast<std::size_t>(frameCount) : 0) {
    assert(frameCount > 0 && "an animation needs frames");
    ++objectCount;
}

NYM_AnimatedShape::~NYM_AnimatedShape() {
    destroyFrames();
    timer.cancel();
    --objectCount;
}

void NYM_AnimatedShape::destroyFrames() {
    if (ownsFrames == 0) {
        return;
    }
    std::set<NYM_BaseShape*> deleted;
    for (NYM_BaseShape*& frame : frames) {
        // The set keeps a shape that fills several slots, as in a sequence 0, 1, 2, 1, from being
        // deleted twice.
        if (frame != nullptr && deleted.insert(frame).second) {
            delete frame;
        }
        frame = nullptr;
    }
    // `shownFrame` pointed into the frames just deleted.
    shownFrame = nullptr;
}

NYM_BaseShape* NYM_AnimatedShape::getFrame(int i) const {
    return i >= 0 && i < static_cast<int>(frames.size()) ? frames[i] : nullptr;
}

int NYM_AnimatedShape::width() {
    return shownFrame != nullptr ? shownFrame->width() : 0;
}

int NYM_AnimatedShape::height() {
    return shownFrame != nullptr ? shownFrame->height() : 0;
}

void NYM_AnimatedShape::drawTransparent(int x, int y) {
    ShapeDisplay::selectMainSystem();
    if (shownFrame == nullptr) {
        return;
    }
    // The warning is only printed; the frame is still drawn.
    if (shownFrame->hasTransparency() == 0) {
        std::printf("animated shape doesn't have transparency\n");
        std::fflush(stdout);
    }
    shownFrame->drawTransparent(x, y);
    if (drawDriven != 0 && idle == 0) {
        // Advancing after the draw means the next draw shows the next frame.
        advance();
    }
}

void NYM_AnimatedShape::drawStretched(int left, int top, int right, int bottom) {
    if (shownFrame == nullptr) {
        return;
    }
    shownFrame->drawStretched(left, top, right, bottom);
    if (drawDriven != 0 && idle == 0) {
        advance();
    }
}

int NYM_AnimatedShape::hasTransparency() {
    // This asks frame 0, not the shown frame, so the answer does not change while the animation
    // runs.
    return !frames.empty() && frames[0] != nullptr ? frames[0]->hasTransparency() : 0;
}

const NYM_Color& NYM_AnimatedShape::transparentColor() {
    return shownFrame != nullptr ? shownFrame->transparentColor() : defaultColour();
}

const std::uint8_t* NYM_AnimatedShape::palette() {
    return shownFrame != nullptr ? shownFrame->palette() : nullptr;
}

int NYM_AnimatedShape::isTransparentAt(int x, int y) {
    return shownFrame != nullptr ? shownFrame->isTransparentAt(x, y) : 0;
}

void NYM_AnimatedShape::opaqueBounds(int& left, int& top, int& right, int& bottom) {
    if (shownFrame != nullptr) {
        shownFrame->opaqueBounds(left, top, right, bottom);
    }
}

void NYM_AnimatedShape::callAndClear(NYM_Callback*& callback) {
    // The callback is cleared before it fires, so each one runs at most once and may install a new
    // callback from inside fire.
    NYM_Callback* call = callback;
    callback = nullptr;
    call->fire(0);
}

void NYM_AnimatedShape::advance() {
    if (frameCount <= 0 || frames.empty()) {
        return;
    }
    // A one-shot run on its last frame does not wrap. It fires and clears the mark and stops.
    if (oneShot != 0 && currentFrame >= frameCount - 1) {
        if (markCallback != nullptr) {
            callAndClear(markCallback);
            if (destroyWhenDone != 0) {
                stop();
                return;
            }
        }
        if (idle == 0) {
            stop();
        }
        return;
    }
    ++currentFrame;
    // With 8 frames the marks fall on frames 2, 4 and the wrap at 8. With 3 frames the quarter
    // mark is frame 0, which an increment never reaches, so that mark waits for the half at frame
    // 1.
    if (currentFrame == frameCount / 4 && markCallback != nullptr) {
        callAndClear(markCallback);
    }
    if (currentFrame == frameCount / 2 && markCallback != nullptr) {
        callAndClear(markCallback);
    }
    if (currentFrame >= frameCount) {
        if (markCallback != nullptr) {
            callAndClear(markCallback);
        }
        currentFrame = 0;
    }
    // The check comes after the wrap, so a trigger of 0 fires when the cycle restarts.
    if (frameCallback != nullptr && frameTrigger == currentFrame) {
        callAndClear(frameCallback);
    }
    shownFrame = frames[currentFrame];
    if (dynamic_cast<NYM_HollowShape*>(shownFrame) != nullptr) {
        // A hollow frame is resolved on each step; a null result leaves nothing shown.
        shownFrame = resolved(shownFrame);
        if (shownFrame == nullptr) {
            std::printf("ERROR - Hollow shape - frame in animation is zero!!!\n");
            std::fflush(stdout);
        }
    }
    if (stepCallback != nullptr) {
        stepCallback->fire(0);
    }
}

void NYM_AnimatedShape::queueStep() {
    timer.queue(interval, this, 0);
}

void NYM_AnimatedShape::fire(std::int32_t) {
    advance();
    if (destroyWhenDone != 0) {
        // Nothing after `delete this` may touch a member, so the step returns at once without
        // notifying or queuing again.
        delete this;
        return;
    }
    notify();
    if (idle == 0) {
        queueStep();
    }
}

void NYM_AnimatedShape::start(int randomFrame) {
    // A running animation ignores start and keeps its frame.
    if (idle == 0) {
        return;
    }
    if (randomFrame != 0) {
        currentFrame =
            static_cast<int>(NYM_Random::random(0, static_cast<std::uint32_t>(frameCount - 1)));
    }
    if (currentFrame >= frameCount) {
        // Any index at or past frameCount restarts at 0.
        currentFrame = 0;
    }
    if (oneShot != 0 && currentFrame == frameCount - 1) {
        // A one-shot already on its last frame has nothing left to show and stays idle.
        return;
    }
    idle = 0;
    // In draw-driven mode nothing is queued; draws do the advancing.
    if (drawDriven == 0) {
        queueStep();
    }
}

void NYM_AnimatedShape::stop() {
    if (idle != 0) {
        return;
    }
    // Only timer mode has a request to cancel.
    if (drawDriven == 0) {
        timer.cancel();
    }
    idle = 1;
}

void NYM_AnimatedShape::setInterval(int ms) {
    // Any call switches to timer mode, even one that stops the animation.
    drawDriven = 0;
    interval.set(0, ms);
    if (ms > 0) {
        if (idle == 0) {
            queueStep();
        }
    } else {
        timer.cancel();
        idle = 1;
    }
}

void NYM_AnimatedShape::setFrame(int i, NYM_BaseShape* shape) {
    if (i < 0 || i >= frameCount || i >= static_cast<int>(frames.size())) {
        return;
    }
    // The slot stores the resolved shape, which may be null if the hollow entry has none.
    shape = resolved(shape);
    frames[i] = shape;
    if (i == currentFrame) {
        shownFrame = shape;
    }
}

void NYM_AnimatedShape::setCurrentFrame(int i) {
    if (i >= 0 && i < frameCount && i < static_cast<int>(frames.size())) {
        currentFrame = i;
        shownFrame = frames[i];
    }
}

void NYM_AnimatedShape::stopTimer() {
    drawDriven = 1;
    timer.cancel();
}

void NYM_AnimatedShape::reset(int count) {
    assert(count > 0 && "an animation needs frames");
    if (count <= 0) {
        return;
    }
    currentFrame = 0;
    drawDriven = 1;
    idle = 1;
    timer.cancel();
    shownFrame = nullptr;
    // Frames are destroyed while ownsFrames still holds its old value, so owned frames are freed;
    // the new frames are not owned.
    destroyFrames();
    ownsFrames = 0;
    frameCount = count;
    frames.assign(static_cast<std::size_t>(count), nullptr);
}

void NYM_AnimatedShape::setFrameCallback(NYM_Callback* callback, int trigger) {
    frameCallback = callback;
    frameTrigger = trigger;
}

void NYM_AnimatedShape::setPalette(const std::uint8_t* palette) {
    // Frames with no bitmap, and frames of other shape kinds, keep their palette.
    for (NYM_BaseShape* frame : frames) {
        if (auto* image = dynamic_cast<MGL_Shape*>(frame)) {
            if (image->bitmap() != nullptr) {
                image->setPalette(palette);
            }
        }
    }
}
