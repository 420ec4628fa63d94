/*
 * Each named factory builds a spec of one control kind with its id and, for kinds that show text,
 * that text. Picture and custom specs also store a size or a widget factory. The chained setters
 * change the spec in place and return it, so a call like checkBox(5, text).disabled().span(2)
 * builds a whole spec in one expression.
 */
#include "app/ui/UiControlSpec.h"

#include <algorithm>
#include <utility>

UiControlSpec::UiControlSpec(UiControlKind kind, int id, const QString& text)
    : controlKind(kind), controlId(id), controlText(text) {}

UiControlSpec UiControlSpec::label(const QString& text, int id) {
    return UiControlSpec(UiControlKind::Label, id, text);
}

UiControlSpec UiControlSpec::edit(int id) {
    return UiControlSpec(UiControlKind::Edit, id);
}

UiControlSpec UiControlSpec::numberEdit(int id) {
    return UiControlSpec(UiControlKind::NumberEdit, id);
}

UiControlSpec UiControlSpec::readOnlyEdit(int id) {
    return UiControlSpec(UiControlKind::ReadOnlyEdit, id);
}

UiControlSpec UiControlSpec::checkBox(int id, const QString& text) {
    return UiControlSpec(UiControlKind::CheckBox, id, text);
}

UiControlSpec UiControlSpec::dropDownList(int id) {
    return UiControlSpec(UiControlKind::DropDownList, id);
}

UiControlSpec UiControlSpec::comboBox(int id) {
    return UiControlSpec(UiControlKind::ComboBox, id);
}

UiControlSpec UiControlSpec::listBox(int id) {
    return UiControlSpec(UiControlKind::ListBox, id);
}

UiControlSpec UiControlSpec::pushButton(int id, const QString& text) {
    return UiControlSpec(UiControlKind::PushButton, id, text);
}

// Only picture specs set areaSize; every other kind keeps the member's default.
UiControlSpec UiControlSpec::picture(int id, QSize size) {
    UiControlSpec spec(UiControlKind::Picture, id);
    spec.areaSize = size;
    return spec;
}

UiControlSpec UiControlSpec::custom(int id, Factory factory) {
    UiControlSpec spec(UiControlKind::Custom, id);
    // The factory is moved in, so the caller's copy is left empty.
    spec.makeWidget = std::move(factory);
    return spec;
}

UiControlSpec& UiControlSpec::labelled(const QString& labelText) {
    controlLabel = labelText;
    return *this;
}

UiControlSpec& UiControlSpec::disabled() {
    startDisabled = true;
    return *this;
}

UiControlSpec& UiControlSpec::sorted() {
    keepSorted = true;
    return *this;
}

// Counts below one become one, so span(0) or span(-3) gives a single column and a spec never takes
// zero or negative columns.
UiControlSpec& UiControlSpec::span(int columnCount) {
    columns = std::max(1, columnCount);
    return *this;
}

UiControlSpec& UiControlSpec::visibleRows(int rows) {
    // The same floor as span(): visibleRows(0) shows one row.
    shownRows = std::max(1, rows);
    return *this;
}
