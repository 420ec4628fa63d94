/*
 * Tests that ObjectProperties, the editor's field-by-field access to a map link, a monster source,
 * an NPC source and a treasure, refuses bad values without touching the document, makes each
 * accepted value exactly one undo step, skips values already held, follows the dialog's locks
 * between link features and keeps stored values no list offers. Each test starts from a fixture
 * that places one object of each kind on row 10, then clears the history and the modified flag.
 * Undo counts and saved bytes are therefore measured from that start. The helpers build a fresh
 * ObjectProperties for every call and discard what the editor prints.
 */
#include "tests/editor/EditStepTestSupport.h"

#include "editor/LinkFields.h"
#include "editor/MapLink.h"
#include "editor/MonsterFields.h"
#include "editor/MonsterSource.h"
#include "editor/MonsterTable.h"
#include "editor/NpcFields.h"
#include "editor/NpcSource.h"
#include "editor/ObjectFieldRules.h"
#include "editor/ObjectProperties.h"
#include "editor/TreasureFields.h"
#include "engine/gfx/StringTable.h"
#include "engine/world/MapLabel.h"

#include <algorithm>

namespace editortest {
namespace {

using Kind = MapObjectRef::Kind;
using Rules = ObjectFieldRules;

// These coordinates must match where SetUp places each object, or every lookup through
// ObjectProperties finds nothing.
const MapObjectRef kLink{Kind::link, 10, 10};
const MapObjectRef kMonster{Kind::monster, 20, 10};
const MapObjectRef kNpc{Kind::npc, 30, 10};
const MapObjectRef kTreasure{Kind::treasure, 40, 10};

class ObjectPropertiesTest : public EditStepFixture {
protected:
    // The monster table is reset and reloaded so that row(0) exists and gives the monster source a
    // real id. The assertion stops the suite early if the table in the test tree has too few rows.
    void SetUp() override {
        EditStepFixture::SetUp();
        MonsterTable::instance().reset();
        MonsterTable::instance().loadOnce();
        ASSERT_GT(MonsterTable::instance().monsterCount(), 1) << "the tree's monster table";
        quietly([&] {
            editor->addMapLink(new MapLink(10, 10, "Gate", "meadow.map", "Road"));
            editor->setMonsterSource(20, 10, MonsterTable::instance().row(0)->id, 4);
            editor->addNpcSource(30, 10, "Bram", 17, 5);
            editor->setTreasure(40, 10, 7);
        });
        // Placing the objects recorded steps and marked the document modified, so both are cleared
        // here. undoCount and isModified then start at zero, and each test measures only its own
        // applies.
        resources->document().history().clear();
        resources->document().markClean();
    }

    // Captures stdout around the action and throws it away, because the editor prints while it
    // works. Every CaptureStdout is paired with a GetCapturedStdout.
    template <typename Action> void quietly(Action action) {
        testing::internal::CaptureStdout();
        action();
        testing::internal::GetCapturedStdout();
    }

    // An empty optional means the value was accepted or was already held, as
    // TheValueAlreadyHeldIsNoStep relies on.
    std::optional<ObjectFieldRefusal> apply(const MapObjectRef& object, const std::string& key,
                                            const std::string& value) {
        std::optional<ObjectFieldRefusal> refusal;
        quietly([&] { refusal = ObjectProperties(*editor).apply(object, key, value); });
        return refusal;
    }

    // A missing key fails the current test through EXPECT_NE but still returns a default
    // ObjectField, so the caller's own checks still run.
    ObjectField field(const MapObjectRef& object, const std::string& key) {
        std::vector<ObjectField> fields;
        quietly([&] { fields = ObjectProperties(*editor).fieldsOf(object); });
        const auto found = std::find_if(fields.begin(), fields.end(),
                                        [&](const ObjectField& each) { return each.key == key; });
        EXPECT_NE(found, fields.end()) << key;
        return found != fields.end() ? *found : ObjectField{};
    }

    std::string labelOf(int col, int row) const {
        const MapLabel* label = editor->getMap()->findLabel(col, row);
        return label != nullptr ? label->text.c_str() : "<none>";
    }

    std::size_t undoCount() const { return resources->document().history().undoCount(); }
};

// A refused value changes nothing, records nothing, and says why in the dialog's words.
TEST_F(ObjectPropertiesTest, RefusedValuesChangeNothing) {
    // A null message means the case checks only that a refusal happens, not its text.
    struct Case {
        MapObjectRef object;
        const char* key;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {kLink, LinkFields::riddle, "two", Rules::integerRefusal},
        {kLink, LinkFields::minLevel, "1.5", Rules::integerRefusal},
        {kLink, LinkFields::maxLevel, "9x", Rules::integerRefusal},
        {kLink, LinkFields::quest, "99999999999", Rules::integerRefusal},
        {kLink, LinkFields::trap, "9999", nullptr},
        {kNpc, NpcFields::name, "", Rules::npcNameMissing},
        {kNpc, NpcFields::anim, "-1", nullptr},
        {kMonster, MonsterFields::set, "31", nullptr},
        {kTreasure, TreasureFields::number, "seven", Rules::integerRefusal},
        {kTreasure, TreasureFields::number, "0", Rules::uniqueNumberRefusal},
        {kTreasure, TreasureFields::number, "-2", Rules::uniqueNumberRefusal},
    };
    // The cases run one after another on one fixture, so every refusal must leave these bytes, an
    // empty history and a clean document for the next case to start from.
    const std::vector<char> before = savedBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        const auto refusal = apply(c.object, c.key, c.value);
        ASSERT_TRUE(refusal.has_value());
        if (c.message != nullptr) {
            EXPECT_EQ(refusal->message, c.message);
        }
        EXPECT_EQ(savedBytes(), before);
        EXPECT_EQ(undoCount(), 0u);
        EXPECT_FALSE(resources->document().isModified());
    }
    // The NPC name refusal is the only one whose caption is checked as well as its message.
    EXPECT_EQ(apply(kNpc, NpcFields::name, "")->caption, Rules::npcNameCaption);
}

// Each taken value is one undo step with the object's label following; one Undo takes it
// back and one Redo makes it again, by file bytes.
TEST_F(ObjectPropertiesTest, EachTakenValueIsOneUndoStep) {
    // holds reads the stored field back after the apply. A null label means the case does not
    // check the map label.
    struct Case {
        MapObjectRef object;
        const char* key;
        const char* value;
        std::function<bool(MapEditor&)> holds;
        const char* label;
    };
    // From these cases: riddle " 12 " sets the riddle flag to 1 and riddleNumber to 12, while ""
    // clears the flag to 0. characterClass "2" is stored as classIndex 1. toLink keeps its spaces
    // exactly as typed.
    const Case cases[] = {
        {kLink, LinkFields::name, "North Gate",
         [](MapEditor& e) { return e.getMapLink(10, 10)->linkName == "North Gate"; }, "North Gate"},
        {kLink, LinkFields::toLink, " 3 ",
         [](MapEditor& e) { return e.getMapLink(10, 10)->toLink == " 3 "; }, nullptr},
        {kLink, LinkFields::riddle, " 12 ",
         [](MapEditor& e) {
             return e.getMapLink(10, 10)->riddle == 1 && e.getMapLink(10, 10)->riddleNumber == 12;
         },
         nullptr},
        {kLink, LinkFields::riddle, "",
         [](MapEditor& e) { return e.getMapLink(10, 10)->riddle == 0; }, nullptr},
        {kLink, LinkFields::characterClass, "2",
         [](MapEditor& e) { return e.getMapLink(10, 10)->classIndex == 1; }, nullptr},
        {kMonster, MonsterFields::set, "30",
         [](MapEditor& e) {
             return e.findMonsterSource(20, 10)->setNumber == MonsterSource::randomSetNumber;
         },
         nullptr},
        {kNpc, NpcFields::name, "Bramwell",
         [](MapEditor& e) { return e.findNpcSource(30, 10)->name == "Bramwell"; }, "Bramwell"},
        {kNpc, NpcFields::anim, "290",
         [](MapEditor& e) { return e.findNpcSource(30, 10)->animNumber == Rules::replacementAnim; },
         nullptr},
        {kNpc, NpcFields::role, "8",
         [](MapEditor& e) { return e.findNpcSource(30, 10)->roleCode == 899; }, nullptr},
        {kTreasure, TreasureFields::number, "12",
         [](MapEditor& e) { return e.treasureMarkerAt(e.getMap()->tileIndex(40, 10)) == 12; },
         "U12"},
        {kTreasure, TreasureFields::kind, "1",
         [](MapEditor& e) { return e.treasureMarkerAt(e.getMap()->tileIndex(40, 10)) == -2; }, "Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // The history is cleared before each case so each one counts a single step from zero. The
        // map itself is not reset, so earlier cases' changes, such as the link named "North Gate",
        // carry into later ones.
        resources->document().history().clear();
        const std::vector<char> before = savedBytes();
        ASSERT_FALSE(apply(c.object, c.key, c.value).has_value());
        EXPECT_TRUE(c.holds(*editor));
        EXPECT_EQ(undoCount(), 1u);
        if (c.label != nullptr) {
            EXPECT_EQ(labelOf(c.object.col, c.object.row), c.label);
        }
        expectOneStepBetween(before, savedBytes());
    }
}

// A value the object already holds is no step and leaves the map unmodified.
TEST_F(ObjectPropertiesTest, TheValueAlreadyHeldIsNoStep) {
    // The test expects each of these values to equal what the SetUp object already holds, so none
    // may add a step or mark the document modified.
    EXPECT_FALSE(apply(kLink, LinkFields::name, "Gate").has_value());
    EXPECT_FALSE(apply(kNpc, NpcFields::anim, "4").has_value());
    EXPECT_FALSE(apply(kTreasure, TreasureFields::kind, "2").has_value());
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_FALSE(resources->document().isModified());
}

// Of Well, Trap, Fountain and Quest one at most, none beside a condition, as the dialog locks
// its boxes; the quest's map and link only with a quest.
TEST_F(ObjectPropertiesTest, LinkFeaturesFollowTheDialogsLocks) {
    // On a fresh link no feature is set, so the trap can be chosen. The quest map stays locked
    // because there is no quest.
    EXPECT_TRUE(field(kLink, LinkFields::trap).enabled);
    EXPECT_FALSE(field(kLink, LinkFields::questMap).enabled);
    ASSERT_FALSE(apply(kLink, LinkFields::trap, "3").has_value());
    EXPECT_EQ(editor->getMapLink(10, 10)->trapType, 3);
    // The choice at list index 3 must be string 4 of featureSubtable, so list positions and string
    // ids are one apart.
    EXPECT_EQ(field(kLink, LinkFields::trap).choices[3],
              StringTable::instance().getString(Rules::featureSubtable, 4))
        << "type t shows the name the dialog shows at list position t";
    EXPECT_TRUE(field(kLink, LinkFields::trap).enabled) << "the set feature can change";
    EXPECT_FALSE(field(kLink, LinkFields::well).enabled);
    EXPECT_EQ(apply(kLink, LinkFields::well, "2")->message, LinkFields::featureLocked);
    // Setting the trap back to 0 clears the feature. The password set next is then the only thing
    // that locks the quest.
    ASSERT_FALSE(apply(kLink, LinkFields::trap, "0").has_value());
    ASSERT_FALSE(apply(kLink, LinkFields::password, "sesame").has_value());
    EXPECT_FALSE(field(kLink, LinkFields::quest).enabled) << "a condition locks the features";
    EXPECT_EQ(apply(kLink, LinkFields::quest, "4")->message, LinkFields::featureLocked);
}

// A stored value no list offers gets an entry of its own, and changing another field keeps it.
TEST_F(ObjectPropertiesTest, StoredValuesOutsideTheListsAreKept) {
    // Writing straight into the link bypasses ObjectProperties and the history, which plants a
    // value that no list offers.
    editor->getMapLink(10, 10)->fountainType = 777;
    const ObjectField fountain = field(kLink, LinkFields::fountain);
    // chosen must point at the extra entry made for the stored value.
    EXPECT_EQ(fountain.choices[static_cast<std::size_t>(fountain.chosen)], "Stored value 777");
    ASSERT_FALSE(apply(kLink, LinkFields::name, "Spring").has_value());
    EXPECT_EQ(editor->getMapLink(10, 10)->fountainType, 777);

    // Adding the NPC again at its tile with code 4321 gives it a role outside the list. That
    // stored code appears as the last choice.
    quietly([&] { editor->addNpcSource(30, 10, "Bram", 4321, 5); });
    EXPECT_EQ(field(kNpc, NpcFields::role).choices.back(), "Stored code 4321");
    ASSERT_FALSE(apply(kNpc, NpcFields::name, "Odd").has_value());
    EXPECT_EQ(editor->findNpcSource(30, 10)->roleCode, 4321);
}

// A gone object has no fields and takes nothing.
TEST_F(ObjectPropertiesTest, AGoneObjectTakesNothing) {
    // After the deletion kMonster points at a tile with no source: fieldsOf returns nothing and
    // apply refuses.
    quietly([&] { editor->deleteMonsterSource(20, 10); });
    EXPECT_TRUE(ObjectProperties(*editor).fieldsOf(kMonster).empty());
    EXPECT_TRUE(apply(kMonster, MonsterFields::set, "2").has_value());
}

} // namespace
} // namespace editortest
