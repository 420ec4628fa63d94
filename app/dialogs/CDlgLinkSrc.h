#pragma once

#include "app/ui/UiDialog.h"
#include "editor/ObjectFieldRules.h"

#include <array>
#include <vector>

class MapEditor;
class MapLink;
struct SelectedObjectCell;

// Creates the link of the selected tile, or edits the one there: its name and destination,
// and the optional conditions and features, each switched on by its own check box. Of the
// features Well, Trap, Fountain and Quest at most one can be ticked, and ticking any
// condition locks all four. The destination map is typed or chosen from the maps of Maps/,
// the destination link typed or chosen from that map's links. Go to Destination is OK
// followed by a request the dialog's owner carries out once the dialog has closed.
class CDlgLinkSrc : public UiDialog {
    Q_OBJECT

public:
    static constexpr int linkNameId = 1011;
    static constexpr int toMapId = 1012;
    static constexpr int toLinkId = 1013;
    static constexpr int passwordBoxId = 1018;
    static constexpr int passwordId = 1017;
    static constexpr int riddleBoxId = 1015;
    static constexpr int riddleNumberId = 1026;
    static constexpr int familyBoxId = 1016;
    static constexpr int familyTextId = 1027;
    static constexpr int questBoxId = 1022;
    static constexpr int questNumberId = 1023;
    static constexpr int questMapId = 1024;
    static constexpr int questLinkId = 1025;
    static constexpr int classBoxId = 1028;
    static constexpr int classListId = 1029;
    static constexpr int minLevelBoxId = 1030;
    static constexpr int minLevelId = 1031;
    static constexpr int maxLevelBoxId = 1032;
    static constexpr int maxLevelId = 1033;
    static constexpr int trapBoxId = 1019;
    static constexpr int trapListId = 1009;
    static constexpr int fountainBoxId = 1020;
    static constexpr int fountainListId = 1010;
    static constexpr int wellBoxId = 1021;
    static constexpr int wellListId = 1014;
    static constexpr int goToDestinationId = 1034;

    // The trap, fountain and well names: entries 1 to 320 of this string subtable.
    static constexpr int featureSubtable = ObjectFieldRules::featureSubtable;
    static constexpr int featureCount = ObjectFieldRules::featureCount;
    static constexpr int defaultTrapPosition = 1;
    static constexpr int defaultFountainPosition = 28;
    static constexpr int defaultWellPosition = 28;
    static constexpr int defaultMinLevel = 1;
    static constexpr int defaultMaxLevel = 500;
    static constexpr int noQuest = ObjectFieldRules::noQuest;

    // The classes offered, by list position, and their class numbers.
    static constexpr const auto& classNames = ObjectFieldRules::classNames;
    static constexpr const auto& classNumbers = ObjectFieldRules::classNumbers;
    static int classPosition(int classNumber) {
        return ObjectFieldRules::classPosition(classNumber);
    }

    explicit CDlgLinkSrc(QWidget* owner = nullptr);

    // Runs the dialog on the selected tile: modifies its link when it has one, else makes one.
    int runFor(MapEditor& editor, const SelectedObjectCell& cell);
    // Whether the last run ended with Go to Destination; asking clears it.
    bool takeDestinationRequest();

protected:
    void onInitDialog() override;
    void onOk() override;

private:
    // A check box, its number in the exclusivity rule and the controls it switches on.
    struct Switch {
        int boxId;
        int number;
        std::vector<int> dependents;
    };
    static const std::vector<Switch>& switches();
    static const Switch* switchOf(int boxId);

    static UiDialogTemplate makeTemplate();
    void resetValues();
    void fillLists();
    void fillMapChoices();
    void followMapChoice();
    void fillLinkChoices();
    void linkChosen(int position);
    // Takes the fields and makes the change, as OK does; false when a field was refused.
    bool apply();
    void showLink(const MapLink& link);
    void tickOnOpening(int boxId);
    void switchClicked(int boxId);
    void applyTicked(const Switch& box);
    void applyUnticked(const Switch& box);
    void fillLink(MapLink& link);
    int selectionIfTicked(int boxId, int listId) const;

    MapEditor* editor = nullptr;
    const SelectedObjectCell* cell = nullptr;
    // What each entry of the link list puts in the field, and the map it was read from.
    std::vector<QString> linkChoiceValues;
    QString linkChoicesMap;
    bool destinationRequested = false;

    QString linkName;
    QString toMap;
    QString toLink;
    QString password;
    QString familyMemberText;
    QString questMap;
    QString questLink;
    int questNumber = 0;
    int riddleNumber = 0;
    int minLevel = defaultMinLevel;
    int maxLevel = defaultMaxLevel;
};
