/*
 * Edits one map link through a dialog whose check boxes switch fields on and off. switches() ties
 * each box to its exclusivity number and the controls it enables, applyTicked and applyUnticked
 * enable or lock controls when a box is clicked, and showLink repeats a stored link's ticks as the
 * dialog opens. Text and number fields are exchanged with member variables through updateData:
 * onInitDialog writes them to the controls after showLink has set them, and apply reads them back
 * before fillLink copies them, with the box states, into a new or existing MapLink given to the
 * MapEditor. The To - Link list is refilled from LinkDestinations whenever the map text changes.
 */
#include "app/dialogs/CDlgLinkSrc.h"

#include "editor/EditorResources.h"
#include "editor/LinkDestinations.h"
#include "editor/MapEditor.h"
#include "editor/MapLink.h"
#include "editor/SelectedObjectCell.h"
#include "engine/gfx/MGL_Font.h"
#include "engine/gfx/StringTable.h"
#include "engine/world/NYM_IsoMap.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// Numbers of the check boxes in the exclusivity rule: a ticked box locks every feature box
// whose number differs from its own.
constexpr int wellSwitch = 0;
constexpr int trapSwitch = 1;
constexpr int fountainSwitch = 2;
constexpr int passwordSwitch = 3;
constexpr int riddleSwitch = 4;
constexpr int questSwitch = 5;
constexpr int familySwitch = 6;
constexpr int classSwitch = 7;
constexpr int minLevelSwitch = 8;
constexpr int maxLevelSwitch = 9;

// Link texts are stored as Latin-1 bytes, so characters outside Latin-1 do not survive as typed.
QByteArray bytes(const QString& text) {
    return text.toLatin1();
}

// The reverse of bytes: a stored string is read as Latin-1, so each byte becomes one character and
// a round trip keeps it.
QString text(const NYM_String& value) {
    return QString::fromLatin1(value.c_str());
}

} // namespace

// A function-level static, so the table is built once and the pointers switchOf returns stay valid
// for as long as the program runs.
const std::vector<CDlgLinkSrc::Switch>& CDlgLinkSrc::switches() {
    static const std::vector<Switch> all = {
        {wellBoxId, wellSwitch, {wellListId}},
        {trapBoxId, trapSwitch, {trapListId}},
        {fountainBoxId, fountainSwitch, {fountainListId}},
        {passwordBoxId, passwordSwitch, {passwordId}},
        {riddleBoxId, riddleSwitch, {riddleNumberId}},
        {questBoxId, questSwitch, {questNumberId, questMapId, questLinkId}},
        {familyBoxId, familySwitch, {familyTextId}},
        {classBoxId, classSwitch, {classListId}},
        {minLevelBoxId, minLevelSwitch, {minLevelId}},
        {maxLevelBoxId, maxLevelSwitch, {maxLevelId}},
    };
    return all;
}

// Linear search of the table; null for a box id that is not in it.
const CDlgLinkSrc::Switch* CDlgLinkSrc::switchOf(int boxId) {
    for (const Switch& box : switches())
        if (box.boxId == boxId)
            return &box;
    return nullptr;
}

CDlgLinkSrc::CDlgLinkSrc(QWidget* owner) : UiDialog(makeTemplate(), owner) {
    // Texts first, then the numbers in this order: a refused number keeps the ones after it.
    exchange().addText(linkNameId, &linkName);
    exchange().addText(toMapId, &toMap);
    exchange().addText(toLinkId, &toLink);
    exchange().addText(passwordId, &password);
    exchange().addText(familyTextId, &familyMemberText);
    exchange().addText(questMapId, &questMap);
    exchange().addText(questLinkId, &questLink);
    exchange().addInteger(questNumberId, &questNumber);
    exchange().addInteger(riddleNumberId, &riddleNumber);
    exchange().addInteger(minLevelId, &minLevel);
    exchange().addInteger(maxLevelId, &maxLevel);
    // Each id is captured by value, so every handler passes its own box to switchClicked.
    for (const Switch& box : switches()) {
        const int id = box.boxId;
        onClicked(id, [this, id] { switchClicked(id); });
    }
    // Go to Destination stores the link exactly as OK does. Only when that succeeds does it set
    // the request and close, so a refused number leaves the dialog open and sets no request.
    onClicked(goToDestinationId, [this] {
        if (apply()) {
            destinationRequested = true;
            endDialog(okId);
        }
    });
}

// Every condition and feature field starts disabled; only a click on its check box, or a tick made
// by showLink, enables it.
UiDialogTemplate CDlgLinkSrc::makeTemplate() {
    using Ctl = UiControlDesc;
    UiDialogTemplate dialogTemplate("Create Link");
    dialogTemplate.addRow({Ctl::edit(linkNameId).labelled("Link &Name").span(3)})
        .addRow({Ctl::comboBox(toMapId).labelled("To - &Map").span(3)})
        .addRow({Ctl::comboBox(toLinkId).labelled("To - &Link").span(2),
                 Ctl::pushButton(goToDestinationId, "&Go to Destination")})
        .beginGroup("Conditions")
        .addRow({Ctl::checkBox(passwordBoxId, "Password"), Ctl::edit(passwordId).disabled(),
                 Ctl::checkBox(riddleBoxId, "Riddle"), Ctl::numberEdit(riddleNumberId).disabled()})
        .addRow({Ctl::checkBox(familyBoxId, "F - Member"), Ctl::edit(familyTextId).disabled(),
                 Ctl::checkBox(classBoxId, "Specific Class"),
                 Ctl::dropDownList(classListId).disabled()})
        .addRow({Ctl::checkBox(minLevelBoxId, "Min Level"), Ctl::numberEdit(minLevelId).disabled(),
                 Ctl::checkBox(maxLevelBoxId, "Max Level"), Ctl::numberEdit(maxLevelId).disabled()})
        .beginGroup("Features")
        .addRow({Ctl::checkBox(questBoxId, "Quest"), Ctl::numberEdit(questNumberId).disabled(),
                 Ctl::edit(questMapId).labelled("Quest Map").disabled()})
        .addRow({Ctl::edit(questLinkId).labelled("Quest Link").disabled().span(2)})
        .addRow({Ctl::checkBox(trapBoxId, "Trap"), Ctl::dropDownList(trapListId).disabled()})
        .addRow({Ctl::checkBox(fountainBoxId, "Fountain"),
                 Ctl::dropDownList(fountainListId).disabled()})
        .addRow({Ctl::checkBox(wellBoxId, "Well"), Ctl::dropDownList(wellListId).disabled()})
        .endGroup();
    return dialogTemplate;
}

// The editor and cell are kept as pointers for onInitDialog and apply, which run inside runModal.
// The values are reset on each run so that a previous link's fields do not carry over into this
// one.
int CDlgLinkSrc::runFor(MapEditor& mapEditor, const SelectedObjectCell& selected) {
    editor = &mapEditor;
    cell = &selected;
    destinationRequested = false;
    resetValues();
    return runModal();
}

// std::exchange returns the flag and leaves it false, so each request is reported only once.
bool CDlgLinkSrc::takeDestinationRequest() {
    return std::exchange(destinationRequested, false);
}

void CDlgLinkSrc::resetValues() {
    linkName = toMap = toLink = password = familyMemberText = questMap = questLink = QString();
    questNumber = 0;
    riddleNumber = 0;
    // The level fields show 1 and 500 until a stored link sets other values.
    minLevel = defaultMinLevel;
    maxLevel = defaultMaxLevel;
}

// fillLists must run before showLink, which selects entries in those lists. showLink sets the
// members and ticks boxes, then updateData(false) writes the members into the controls so the
// link's texts reach the fields. fillLinkChoices reads the map name that has just been written,
// and the signals are connected last, so none of this filling triggers them.
void CDlgLinkSrc::onInitDialog() {
    fillLists();
    fillMapChoices();
    if (cell != nullptr && cell->selectedLink != nullptr)
        showLink(*cell->selectedLink);
    updateData(false);
    fillLinkChoices();
    followMapChoice();
}

// Each of the three feature lists holds entries 1 to featureCount of the subtable, so list
// position p shows entry p + 1. A link stores the list position itself (see fillLink), and
// showLink selects by that same value.
void CDlgLinkSrc::fillLists() {
    const StringTable& strings = StringTable::instance();
    for (const int id : {trapListId, fountainListId, wellListId}) {
        resetContent(id);
        for (int entry = 1; entry <= featureCount; ++entry)
            addString(id, QString::fromStdString(strings.getString(featureSubtable, entry)));
    }
    setCurSel(fountainListId, defaultFountainPosition);
    setCurSel(wellListId, defaultWellPosition);
    setCurSel(trapListId, defaultTrapPosition);
    resetContent(classListId);
    for (const char* name : classNames)
        addString(classListId, QString::fromLatin1(name));
    setCurSel(classListId, 0);
}

// What is typed is kept as typed: no completion from the lists.
void CDlgLinkSrc::fillMapChoices() {
    for (const int id : {toMapId, toLinkId})
        comboBox(id)->setCompleter(nullptr);
    resetContent(toMapId);
    // The map list holds the names LinkDestinations reports, in the order it reports them.
    for (const std::string& name : LinkDestinations::mapNames())
        addString(toMapId, QString::fromStdString(name));
}

// Typing or choosing a map refreshes the link list; choosing a link entry replaces the field's
// text with that entry's value.
void CDlgLinkSrc::followMapChoice() {
    connect(comboBox(toMapId), &QComboBox::editTextChanged, this, [this] { fillLinkChoices(); });
    connect(comboBox(toLinkId), &QComboBox::activated, this,
            [this](int position) { linkChosen(position); });
}

// Read again only when another map is named, keeping whatever the link field holds.
void CDlgLinkSrc::fillLinkChoices() {
    const QString mapName = controlText(toMapId);
    // Only a list that is not empty and was read for the same name is skipped, so a map with no
    // links is read again on every change of the text.
    if (mapName == linkChoicesMap && comboBox(toLinkId)->count() > 0)
        return;
    linkChoicesMap = mapName;
    // The field's text is saved before the entries are cleared and written back at the end, so
    // refilling the list does not lose what the designer typed.
    const QString typed = controlText(toLinkId);
    resetContent(toLinkId);
    linkChoiceValues.clear();
    for (const LinkDestinations::Choice& choice :
         LinkDestinations::linksOf(mapName.toStdString())) {
        addString(toLinkId, QString::fromStdString(choice.label));
        // linkChoiceValues keeps the same index as the list entries, which linkChosen relies on.
        linkChoiceValues.push_back(QString::fromStdString(choice.value));
    }
    // The list opens as wide as its entries, so long link names are not cut short.
    QAbstractItemView* list = comboBox(toLinkId)->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) +
                          list->verticalScrollBar()->sizeHint().width());
    setControlText(toLinkId, typed);
}

// The list shows number, name and cell; the field takes what names the link.
void CDlgLinkSrc::linkChosen(int position) {
    // An activation index with no stored value, such as -1, changes nothing.
    if (position >= 0 && position < static_cast<int>(linkChoiceValues.size()))
        setControlText(toLinkId, linkChoiceValues[static_cast<std::size_t>(position)]);
}

// Ticks, in a fixed order, the box of every part of the link that is set.
void CDlgLinkSrc::showLink(const MapLink& link) {
    // Texts and numbers are only set on the members here; they reach the controls through the
    // updateData(false) in onInitDialog. Lists and boxes are set directly.
    linkName = text(link.linkName);
    toMap = text(link.toMap);
    toLink = text(link.toLink);
    // The order matters because each tick locks other boxes through applyTicked. A later tick can
    // lock a box that an earlier one ticked, and that box stays ticked.
    if (link.fountainType > 0) {
        setCurSel(fountainListId, link.fountainType);
        tickOnOpening(fountainBoxId);
    }
    if (link.wellType > 0) {
        setCurSel(wellListId, link.wellType);
        tickOnOpening(wellBoxId);
    }
    if (link.trapType > 0) {
        setCurSel(trapListId, link.trapType);
        tickOnOpening(trapBoxId);
    }
    if (!link.password.isEmpty()) {
        password = text(link.password);
        tickOnOpening(passwordBoxId);
    }
    if (link.riddle > 0) {
        riddleNumber = link.riddleNumber;
        tickOnOpening(riddleBoxId);
    }
    if (!link.familyMemberText.isEmpty()) {
        familyMemberText = text(link.familyMemberText);
        tickOnOpening(familyBoxId);
    }
    if (link.questNumber > 0) {
        questNumber = link.questNumber;
        questMap = text(link.questMap);
        questLink = text(link.questLink);
        tickOnOpening(questBoxId);
        // The password, riddle, family and feature ticks before this one lock the quest box
        // through applyTicked, so it is turned back on here to let a loaded quest be unticked.
        enableControl(questBoxId);
    }
    if (!link.className.isEmpty()) {
        // The link keeps a class number; classPosition turns it into the list position to select.
        setCurSel(classListId, classPosition(link.classIndex));
        tickOnOpening(classBoxId);
    }
    if (link.minLevel > 0) {
        minLevel = link.minLevel;
        tickOnOpening(minLevelBoxId);
    }
    if (link.maxLevel > 0) {
        maxLevel = link.maxLevel;
        tickOnOpening(maxLevelBoxId);
    }
}

// switchOf is dereferenced without a check, so only box ids from the switches table may be passed.
void CDlgLinkSrc::tickOnOpening(int boxId) {
    setCheck(boxId, true);
    applyTicked(*switchOf(boxId));
}

// This runs on the click, after the box has changed state, so isChecked gives the new state.
void CDlgLinkSrc::switchClicked(int boxId) {
    const Switch* box = switchOf(boxId);
    if (box == nullptr)
        return;
    if (isChecked(boxId))
        applyTicked(*box);
    else
        applyUnticked(*box);
}

// Example: ticking Trap locks the Well and Fountain boxes and all four quest controls, then
// enables the trap list. Ticking a condition such as Riddle locks the Well, Trap and Fountain
// boxes and the quest controls, and enables only the riddle number.
void CDlgLinkSrc::applyTicked(const Switch& box) {
    if (box.number != wellSwitch)
        enableControl(wellBoxId, false);
    if (box.number != trapSwitch)
        enableControl(trapBoxId, false);
    if (box.number != fountainSwitch)
        enableControl(fountainBoxId, false);
    if (box.number != questSwitch)
        for (const int id : {questBoxId, questNumberId, questMapId, questLinkId})
            enableControl(id, false);
    for (const int id : box.dependents)
        enableControl(id);
}

// Unlocks the boxes and the class and level fields whatever their own boxes show.
void CDlgLinkSrc::applyUnticked(const Switch& box) {
    // Every id listed here comes back, even one that a box still ticked had locked. The list holds
    // the class list and the level fields, not their boxes, so unticking Min Level enables its
    // field and then locks it again through dependents.
    for (const int id : {wellBoxId, trapBoxId, fountainBoxId, passwordBoxId, riddleBoxId,
                         questBoxId, familyBoxId, classListId, minLevelId, maxLevelId})
        enableControl(id);
    for (const int id : box.dependents)
        enableControl(id, false);
}

void CDlgLinkSrc::onOk() {
    if (apply())
        endDialog(okId);
}

bool CDlgLinkSrc::apply() {
    // A refused number has been reported and has the focus; nothing is stored until every
    // number field holds a whole number.
    if (!updateData(true))
        return false;
    // Without an editor or cell, that is when the dialog was not started through runFor, the
    // values are accepted and nothing is stored.
    if (editor == nullptr || cell == nullptr)
        return true;
    MapLink* link = cell->selectedLink;
    const bool creating = link == nullptr;
    // A new MapLink is built at the selected cell and given to addMapLink after it is filled; an
    // existing link is changed in place and reported through linkEdited.
    if (creating) {
        link = new MapLink(cell->selectedX, cell->selectedY, bytes(linkName).constData(),
                           bytes(toMap).constData(), bytes(toLink).constData());
    } else {
        editor->showCellPosition(cell->selectedX, cell->selectedY);
    }
    fillLink(*link);
    if (creating)
        editor->addMapLink(link);
    else
        editor->linkEdited(*link);
    return true;
}

// Zero stands for an unticked feature, so a ticked box with list position 0 stores the same value
// as an unticked box.
int CDlgLinkSrc::selectionIfTicked(int boxId, int listId) const {
    return isChecked(boxId) ? curSel(listId) : 0;
}

void CDlgLinkSrc::fillLink(MapLink& link) {
    link.linkName = bytes(linkName).constData();
    link.toLink = bytes(toLink).constData();
    link.toMap = bytes(toMap).constData();
    link.fountainType = selectionIfTicked(fountainBoxId, fountainListId);
    link.trapType = selectionIfTicked(trapBoxId, trapListId);
    link.wellType = selectionIfTicked(wellBoxId, wellListId);
    // An unticked condition clears its value on the link, even when the member still holds text
    // from the stored link.
    link.password = isChecked(passwordBoxId) ? bytes(password).constData() : "";
    link.familyMemberText = isChecked(familyBoxId) ? bytes(familyMemberText).constData() : "";
    link.riddle = isChecked(riddleBoxId) ? 1 : 0;
    link.riddleNumber = isChecked(riddleBoxId) ? riddleNumber : 0;
    if (isChecked(classBoxId)) {
        // std::max turns a missing selection (-1) into position 0, so the class arrays are never
        // indexed with -1.
        const int position = std::max(curSel(classListId), 0);
        link.setClassName(bytes(itemText(classListId, position)).constData());
        link.classIndex = classNumbers[static_cast<std::size_t>(position)];
    } else {
        link.setClassName("");
        link.classIndex = 0;
    }
    link.minLevel = isChecked(minLevelBoxId) ? minLevel : 0;
    link.maxLevel = isChecked(maxLevelBoxId) ? maxLevel : 0;
    const bool quest = isChecked(questBoxId);
    // An unticked quest stores noQuest instead of 0, while its map and link are cleared.
    link.questNumber = quest ? questNumber : noQuest;
    link.questMap = quest ? bytes(questMap).constData() : "";
    link.questLink = quest ? bytes(questLink).constData() : "";
    // The race and extra fields are cleared on every save, so an edited link keeps no values for
    // them.
    link.raceName = "";
    link.raceIndex = 0;
    link.extraText1 = NYM_String(0);
    link.extraText2 = "";
    link.extraValue1 = 0;
    link.extraValue2 = 0;
    link.extraValue3 = 0;
}
