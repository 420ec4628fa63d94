/*
 * Implements the named constructors and chained modifiers of a control description. Each
 * constructor fixes the kind, id and text. Each modifier sets one option on the same object and
 * returns it, so calls can be chained. Picture and Custom are the only kinds that also store a
 * size or a widget factory.
 */
#include "app/ui/UiControlDesc.h"

#include <algorithm>
#include <utility>

UiControlDesc::UiControlDesc(UiControlKind kind, int id, const QString& text)
    : controlKind(kind), controlId(id), controlText(text) {}

// The id defaults to noId, so a label cannot be addressed unless it is given an id.
UiControlDesc UiControlDesc::label(const QString& text, int id) {
    return UiControlDesc(UiControlKind::Label, id, text);
}

UiControlDesc UiControlDesc::edit(int id) {
    return UiControlDesc(UiControlKind::Edit, id);
}

UiControlDesc UiControlDesc::numberEdit(int id) {
    return UiControlDesc(UiControlKind::NumberEdit, id);
}

UiControlDesc UiControlDesc::readOnlyEdit(int id) {
    return UiControlDesc(UiControlKind::ReadOnlyEdit, id);
}

UiControlDesc UiControlDesc::checkBox(int id, const QString& text) {
    return UiControlDesc(UiControlKind::CheckBox, id, text);
}

UiControlDesc UiControlDesc::dropDownList(int id) {
    return UiControlDesc(UiControlKind::DropDownList, id);
}

UiControlDesc UiControlDesc::comboBox(int id) {
    return UiControlDesc(UiControlKind::ComboBox, id);
}

UiControlDesc UiControlDesc::listBox(int id) {
    return UiControlDesc(UiControlKind::ListBox, id);
}

UiControlDesc UiControlDesc::pushButton(int id, const QString& text) {
    return UiControlDesc(UiControlKind::PushButton, id, text);
}

UiControlDesc UiControlDesc::picture(int id, QSize size) {
    UiControlDesc desc(UiControlKind::Picture, id);
    desc.areaSize = size;
    return desc;
}

UiControlDesc UiControlDesc::custom(int id, Factory factory) {
    UiControlDesc desc(UiControlKind::Custom, id);
    // The factory is moved into the description, not copied.
    desc.makeWidget = std::move(factory);
    return desc;
}

UiControlDesc& UiControlDesc::labelled(const QString& labelText) {
    controlLabel = labelText;
    return *this;
}

UiControlDesc& UiControlDesc::disabled() {
    startDisabled = true;
    return *this;
}

UiControlDesc& UiControlDesc::sorted() {
    keepSorted = true;
    return *this;
}

// Clamped to at least 1, so span(0) or span(-2) gives 1 and cellsTaken is never below 1.
UiControlDesc& UiControlDesc::span(int columnCount) {
    columns = std::max(1, columnCount);
    return *this;
}

UiControlDesc& UiControlDesc::growing() {
    takesRoom = true;
    return *this;
}

// Clamped the same way, so at least one entry always shows.
UiControlDesc& UiControlDesc::visibleRows(int rows) {
    shownRows = std::max(1, rows);
    return *this;
}
