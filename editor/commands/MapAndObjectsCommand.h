#pragma once

#include "editor/EditCommand.h"
#include "editor/ObjectSnapshot.h"
#include "editor/commands/MapChangeCommand.h"

#include <memory>
#include <optional>
#include <string>

// An action that changed tiles and map objects together (a paste, a cut, a move): the tiles
// as a MapChangeCommand keeps them, the objects as they were on the other side.
class MapAndObjectsCommand : public EditCommand {
public:
    MapAndObjectsCommand(std::string name, std::unique_ptr<MapChangeCommand> tiles,
                         std::optional<ObjectSnapshot> objects)
        : stepName(std::move(name)), tiles(std::move(tiles)), otherObjects(std::move(objects)) {}

    std::string name() const override { return stepName; }
    void undo(MapEditor& editor) override {
        if (tiles != nullptr)
            tiles->undo(editor);
        exchangeObjects(editor);
    }
    void redo(MapEditor& editor) override {
        if (tiles != nullptr)
            tiles->redo(editor);
        exchangeObjects(editor);
    }

private:
    void exchangeObjects(MapEditor& editor) {
        if (otherObjects)
            otherObjects->exchangeWith(editor);
    }

    std::string stepName;
    std::unique_ptr<MapChangeCommand> tiles;
    std::optional<ObjectSnapshot> otherObjects;
};
