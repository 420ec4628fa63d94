/*
 * Connects the Object Properties dock to the map editor. It finds the selected object by its kind
 * and cell, and builds the object's fields through the matching fields class. apply tries one
 * edited value on a copy and touches the editor only when the copy accepts it and actually
 * changes. Every change happens between beginObjectEdit and endObjectEdit. The file also titles
 * the dock and narrows lint findings to the selected object's anchor cell.
 */
#include "editor/ObjectProperties.h"

#include "editor/LinkFields.h"
#include "editor/MapEditor.h"
#include "editor/MapLink.h"
#include "editor/MapLint.h"
#include "editor/MonsterFields.h"
#include "editor/MonsterSource.h"
#include "editor/NpcFields.h"
#include "editor/NpcSource.h"
#include "editor/TreasureFields.h"
#include "engine/world/NYM_IsoMap.h"

#include <algorithm>

namespace {

using Kind = MapObjectRef::Kind;

// The result apply keeps when no object of the selected kind is found at the cell.
const ObjectFieldRefusal kGone{"The object is no longer on the map.", ""};

// What the dock shows of two links is the same: nothing it can edit differs.
bool sameFields(const MapLink& one, const MapLink& other) {
    const std::vector<ObjectField> a = LinkFields::of(one);
    const std::vector<ObjectField> b = LinkFields::of(other);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.text == y.text && x.chosen == y.chosen;
    });
}

} // namespace

int ObjectProperties::treasureAt(int col, int row) const {
    const NYM_IsoMap* map = editor.getMap();
    // Gives 0 when there is no map, and fieldsOf and apply take 0 to mean no treasure.
    return map != nullptr ? editor.treasureMarkerAt(map->tileIndex(col, row)) : 0;
}

std::vector<ObjectField> ObjectProperties::fieldsOf(const MapObjectRef& object) const {
    switch (object.kind) {
    case Kind::link:
        if (const MapLink* link = editor.getMapLink(object.col, object.row))
            return LinkFields::of(*link);
        break;
    case Kind::monster:
        if (const MonsterSource* source = editor.findMonsterSource(object.col, object.row))
            return MonsterFields::of(*source);
        break;
    case Kind::npc:
        if (const NpcSource* npc = editor.findNpcSource(object.col, object.row))
            return NpcFields::of(*npc);
        break;
    case Kind::treasure:
        if (const int marker = treasureAt(object.col, object.row))
            return TreasureFields::of(marker);
        break;
    case Kind::none:
        break;
    }
    // A vanished object, or no selection, gives no fields.
    return {};
}

std::optional<ObjectFieldRefusal> ObjectProperties::apply(const MapObjectRef& object,
                                                          const std::string& key,
                                                          const std::string& value) {
    const int col = object.col;
    const int row = object.row;
    // Each value is tried on a copy first: a refusal leaves the map untouched and records
    // nothing, and a value the object already holds changes nothing.
    std::optional<ObjectFieldRefusal> refusal = kGone;
    // begin and end always pair up, even when nothing is found or the value is refused.
    editor.beginObjectEdit();
    switch (object.kind) {
    case Kind::link:
        if (MapLink* link = editor.getMapLink(col, row)) {
            // When the trial accepts the value and its fields differ, the same value is applied
            // again to the real link before the editor is told.
            MapLink trial(*link);
            refusal = LinkFields::apply(trial, key, value);
            if (!refusal && !sameFields(trial, *link)) {
                LinkFields::apply(*link, key, value);
                editor.linkEdited(*link);
            }
        }
        break;
    case Kind::monster:
        if (const MonsterSource* source = editor.findMonsterSource(col, row)) {
            MonsterSource changed(*source);
            refusal = MonsterFields::apply(changed, key, value);
            // Only monsterId and setNumber are compared, and only they are written back.
            if (!refusal &&
                (changed.monsterId != source->monsterId || changed.setNumber != source->setNumber))
                editor.setMonsterSource(col, row, changed.monsterId.c_str(), changed.setNumber);
        }
        break;
    case Kind::npc:
        if (const NpcSource* npc = editor.findNpcSource(col, row)) {
            NpcSource changed(*npc);
            refusal = NpcFields::apply(changed, key, value);
            // NpcFields changes only the name, role and animation, so only those are compared.
            if (!refusal && (changed.name != npc->name || changed.roleCode != npc->roleCode ||
                             changed.animNumber != npc->animNumber)) {
                // An NPC change replaces the source at the same cell: it is deleted, then added
                // back with the new values.
                editor.deleteNpcSource(col, row);
                editor.addNpcSource(col, row, changed.name.c_str(), changed.roleCode,
                                    changed.animNumber);
            }
        }
        break;
    case Kind::treasure:
        if (int marker = treasureAt(col, row)) {
            const int before = marker;
            refusal = TreasureFields::apply(marker, key, value);
            if (!refusal && marker != before) {
                // The quest marker goes through setQuestTreasure, and any other marker through
                // setTreasure.
                if (marker == TreasureFields::questMarker)
                    editor.setQuestTreasure(col, row, marker);
                else
                    editor.setTreasure(col, row, marker);
            }
        }
        break;
    case Kind::none:
        break;
    }
    editor.endObjectEdit();
    return refusal;
}

std::string ObjectProperties::title(const MapObjectRef& object) {
    if (object.isNone())
        return "No object selected";
    // The title is the kind name followed by " at 12, 7" for column 12, row 7.
    return std::string(MapObjectRef::kindName(object.kind)) + " at " + std::to_string(object.col) +
           ", " + std::to_string(object.row);
}

std::vector<LintFinding> ObjectProperties::findingsAbout(const std::vector<LintFinding>& findings,
                                                         const MapObjectRef& object) {
    std::vector<LintFinding> about;
    if (object.isNone())
        return about;
    // Findings are matched against the anchor cell MapLint gives for this cell, not the cell
    // itself; ground hole and terrain seam findings are left out.
    const auto [col, row] = MapLint::anchorCell(object.col, object.row);
    for (const LintFinding& finding : findings)
        if (finding.col == col && finding.row == row && finding.rule != MapLint::groundHole &&
            finding.rule != MapLint::terrainSeam)
            about.push_back(finding);
    return about;
}
