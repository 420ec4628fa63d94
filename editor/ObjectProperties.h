#pragma once

#include "editor/LintFinding.h"
#include "editor/MapObjectRef.h"
#include "editor/ObjectField.h"
#include "editor/ObjectFieldRefusal.h"

#include <optional>
#include <string>
#include <vector>

class MapEditor;

// The fields of one placed map object, and changing them one at a time: each change taken
// is one undo step, held to the rules of the object's dialog; a refused value changes
// nothing. What the Object Properties dock shows and does.
class ObjectProperties {
public:
    explicit ObjectProperties(MapEditor& editor) : editor(editor) {}

    // Empty when the object is not (or no longer) on the map.
    std::vector<ObjectField> fieldsOf(const MapObjectRef& object) const;
    // A choice field takes the position of the entry chosen, written as a number.
    std::optional<ObjectFieldRefusal> apply(const MapObjectRef& object, const std::string& key,
                                            const std::string& value);

    // "Link at 12, 14": the object's kind and tile.
    static std::string title(const MapObjectRef& object);
    // Of the findings of a map check, the ones about the object's cell; findings about the
    // ground there (holes, seams) are the tiles' business.
    static std::vector<LintFinding> findingsAbout(const std::vector<LintFinding>& findings,
                                                  const MapObjectRef& object);

private:
    int treasureAt(int col, int row) const;

    MapEditor& editor;
};
