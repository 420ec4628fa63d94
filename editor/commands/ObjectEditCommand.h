#pragma once

#include "editor/EditCommand.h"
#include "editor/ObjectSnapshot.h"

#include <string>

// One change of the map objects (a dialog's OK, a delete): it holds the objects as they were
// on the other side of the change, labels and NPC figures following them when exchanged.
class ObjectEditCommand : public EditCommand {
public:
    ObjectEditCommand(std::string name, ObjectSnapshot other)
        : stepName(std::move(name)), otherSide(std::move(other)) {}

    std::string name() const override { return stepName; }
    void undo(MapEditor& editor) override { otherSide.exchangeWith(editor); }
    void redo(MapEditor& editor) override { otherSide.exchangeWith(editor); }

private:
    std::string stepName;
    ObjectSnapshot otherSide;
};
