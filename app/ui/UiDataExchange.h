#pragma once

#include <QString>

#include <vector>

class UiDialog;

// Copies dialog members into controls and back, field by field in the order they were
// added. Taking values back stops at the first number field that holds no whole number:
// "Please enter an integer." is shown, the focus goes to that field, and that field and
// every field after it keep the values they had.
class UiDataExchange {
public:
    static const QString integerRefusal;

    void addText(int id, QString* value);
    void addInteger(int id, int* value);
    void addCheck(int id, bool* value);
    // The selected position of a combo or list box (-1 for none).
    void addSelection(int id, int* position);
    void clear() { fields.clear(); }

    void toControls(UiDialog& dialog) const;
    // true when every field was taken.
    bool fromControls(UiDialog& dialog);
    // The id of the field the last fromControls() stopped at, or -1.
    int refusedControl() const { return refusedId; }

    // The whole number `text` holds (surrounding blanks allowed, a sign allowed, no other
    // characters, within the int range); false for anything else, including an empty text.
    static bool parseInteger(const QString& text, int* value);

private:
    enum class Kind { Text, Integer, Check, Selection };
    struct Field {
        Kind kind;
        int id;
        void* value;
    };

    bool takeField(UiDialog& dialog, const Field& field) const;
    void refuse(UiDialog& dialog, int id);

    std::vector<Field> fields;
    int refusedId = -1;
};
