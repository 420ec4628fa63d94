#pragma once

#include <functional>

class MapEditor;

// Runs an edit that may change tiles and map objects as one undo step: only what changed is
// kept, and an edit that changed nothing a save writes leaves no step.
class MapEditStep {
public:
    // False when nothing a save writes changed.
    static bool run(MapEditor& editor, const char* stepName, const std::function<void()>& edit);
};
