/*
 * Each registered field pairs a control id with an untyped pointer to a caller's variable, tagged
 * with its kind so the pointer can be cast back. toControls pushes every variable into its
 * control, and fromControls pulls them back in registration order. Only integer fields can fail.
 * The variables are written through those pointers, so each must outlive its registration here.
 */
#include "app/ui/UiDataExchange.h"

#include "editor/ObjectFieldRules.h"

#include "app/ui/UiDialog.h"

#include <QGuiApplication>
#include <QLineEdit>

// The refusal text is taken once from ObjectFieldRules, so the dialog and the editor's field rules
// show the same wording.
const QString UiDataExchange::integerRefusal =
    QString::fromLatin1(ObjectFieldRules::integerRefusal);

void UiDataExchange::addText(int id, QString* value) {
    fields.push_back(Field{Kind::Text, id, value});
}

void UiDataExchange::addInteger(int id, int* value) {
    fields.push_back(Field{Kind::Integer, id, value});
}

void UiDataExchange::addCheck(int id, bool* value) {
    fields.push_back(Field{Kind::Check, id, value});
}

void UiDataExchange::addSelection(int id, int* position) {
    fields.push_back(Field{Kind::Selection, id, position});
}

void UiDataExchange::toControls(UiDialog& dialog) const {
    for (const Field& field : fields) {
        switch (field.kind) {
        case Kind::Text:
            dialog.setControlText(field.id, *static_cast<QString*>(field.value));
            break;
        case Kind::Integer:
            dialog.setControlText(field.id, QString::number(*static_cast<int*>(field.value)));
            break;
        case Kind::Check:
            dialog.setCheck(field.id, *static_cast<bool*>(field.value));
            break;
        case Kind::Selection:
            dialog.setCurSel(field.id, *static_cast<int*>(field.value));
            break;
        }
    }
}

bool UiDataExchange::fromControls(UiDialog& dialog) {
    // Reset first, so refusedControl() reports -1 after a run that took every field.
    refusedId = -1;
    for (const Field& field : fields) {
        // Fields before the refused one have already written their variables, and later fields are
        // not read at all.
        if (!takeField(dialog, field)) {
            refuse(dialog, field.id);
            return false;
        }
    }
    return true;
}

bool UiDataExchange::takeField(UiDialog& dialog, const Field& field) const {
    switch (field.kind) {
    case Kind::Text:
        *static_cast<QString*>(field.value) = dialog.controlText(field.id);
        return true;
    case Kind::Integer:
        return parseInteger(dialog.controlText(field.id), static_cast<int*>(field.value));
    case Kind::Check:
        *static_cast<bool*>(field.value) = dialog.isChecked(field.id);
        return true;
    case Kind::Selection:
        *static_cast<int*>(field.value) = dialog.curSel(field.id);
        return true;
    }
    // Reached only for a value outside the enum, and such a field counts as taken.
    return true;
}

void UiDataExchange::refuse(UiDialog& dialog, int id) {
    refusedId = id;
    // The message's caption is the application's display name, not the dialog's own title.
    dialog.messageBox(integerRefusal, QGuiApplication::applicationDisplayName());
    dialog.focusControl(id);
    // edit() also returns the line edit of an editable combo box. Selecting its text lets the user
    // type over the refused value at once.
    if (QLineEdit* field = dialog.edit(id))
        field->selectAll();
}

bool UiDataExchange::parseInteger(const QString& text, int* value) {
    return ObjectFieldRules::parseInteger(text.toStdString(), value);
}
