#pragma once

#include "app/ui/UiDialog.h"
#include "editor/ObjectFieldRules.h"

#include <vector>

class MapEditor;
struct SelectedObjectCell;

// Creates or replaces the NPC source of the selected tile: a name, a role chosen with ten
// mutually exclusive check boxes (three of them carry a number or a family folded into the
// role code) and an animation number.
class CDlgNPCSrc : public UiDialog {
    Q_OBJECT

public:
    static constexpr int nameId = 1012;
    static constexpr int questRecieverId = 1026;
    static constexpr int armorMerchantId = 1018;
    static constexpr int weaponsMerchantId = 1015;
    static constexpr int clothingMerchantId = 1019;
    static constexpr int jewelryMerchantId = 1020;
    static constexpr int magicMerchantId = 1021;
    static constexpr int npcTextBoxId = 1016;
    static constexpr int textNumberId = 1017;
    static constexpr int familyBoxId = 1025;
    static constexpr int familyListId = 1009;
    static constexpr int questGiverBoxId = 1023;
    static constexpr int questNumberId = 1024;
    static constexpr int peaceKeeperId = 1022;
    static constexpr int animListId = 1008;

    // The working role codes; the three markers become the final code on OK.
    static constexpr int noRole = -1;
    static constexpr int npcTextMarker = 901;
    static constexpr int familyMarker = 2001;
    static constexpr int questGiverMarker = 5001;
    static constexpr int npcTextBase = 899;
    static constexpr int familyBase = 2001;
    static constexpr int questGiverBase = 4999;

    static constexpr int familySubtable = ObjectFieldRules::familySubtable;
    static constexpr int familyCount = ObjectFieldRules::familyCount;
    static constexpr int animCount = ObjectFieldRules::animCount;
    static constexpr int defaultAnimPosition = 11; // "12"
    // Animations the game cannot show become this one.
    static constexpr int firstUnusableAnim = ObjectFieldRules::firstUnusableAnim;
    static constexpr int lastUnusableAnim = ObjectFieldRules::lastUnusableAnim;
    static constexpr int replacementAnimPosition = ObjectFieldRules::replacementAnim - 1;

    // The ten role check boxes, in the order they are laid out.
    static const std::vector<int>& roleBoxIds();

    explicit CDlgNPCSrc(QWidget* owner = nullptr);

    int runFor(MapEditor& editor, const SelectedObjectCell& cell);

    int pendingRole = noRole;

protected:
    void onInitDialog() override;
    void onOk() override;

private:
    struct Role {
        int boxId;
        int code;      // code stored, or the marker of a box with a value
        int dependent; // the control the box switches on, or 0
    };
    static const std::vector<Role>& roles();
    static const Role* roleOf(int boxId);

    static UiDialogTemplate makeTemplate();
    void fillLists();
    void showNpc();
    void disableForRole(int code);
    void tickForRole(int code);
    void showRole(int code);
    void roleClicked(int boxId);
    int finalRole() const;

    MapEditor* editor = nullptr;
    const SelectedObjectCell* cell = nullptr;
    QString name;
    int textNumber = 0;
    int questNumber = 0;
};
