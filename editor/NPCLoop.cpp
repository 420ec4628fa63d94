/*
 * Counts live loop callbacks and passes each fired mark on to the owning sprite, when there is
 * one.
 */
#include "editor/NPCLoop.h"

#include "editor/NPCSprite.h"

int NPCLoop::objectCount = 0;

NPCLoop::NPCLoop(NPCSprite* sprite) : sprite(sprite) {
    ++objectCount;
}

NPCLoop::~NPCLoop() {
    --objectCount;
}

void NPCLoop::fire(std::int32_t) {
    if (sprite != nullptr)
        sprite->loopEnded();
}
