#pragma once

#include "engine/gfx/MGL_GraphicsSystem.h"

// Selects a graphics system for the scope and restores the one selected before, so that
// work for one window (the palette) never draws into another's surface.
class GraphicsSelection {
public:
    explicit GraphicsSelection(int number) : previous(GraphicsSystem::currentNumber()) {
        selectGraphicsSystem(number);
    }
    ~GraphicsSelection() { selectGraphicsSystem(previous); }

    GraphicsSelection(const GraphicsSelection&) = delete;
    GraphicsSelection& operator=(const GraphicsSelection&) = delete;

private:
    int previous;
};
