#pragma once

#include "editor/EditCommand.h"
#include "editor/commands/MapChangeCommand.h"

#include <memory>
#include <string>
#include <vector>

// A terrain or path stroke: the changes of each pointer event from the press to the release,
// undone newest first and redone in order, as one step.
class TerrainStrokeCommand : public EditCommand {
public:
    explicit TerrainStrokeCommand(std::string name) : stepName(std::move(name)) {}

    std::string name() const override { return stepName; }
    void undo(MapEditor& editor) override {
        for (auto at = parts.rbegin(); at != parts.rend(); ++at)
            (*at)->undo(editor);
    }
    void redo(MapEditor& editor) override {
        for (auto& part : parts)
            part->redo(editor);
    }

    void add(std::unique_ptr<MapChangeCommand> part) {
        if (part != nullptr)
            parts.push_back(std::move(part));
    }
    bool changesSavedContent() const {
        for (const auto& part : parts)
            if (part->changesSavedContent())
                return true;
        return false;
    }

private:
    std::string stepName;
    std::vector<std::unique_ptr<MapChangeCommand>> parts;
};
