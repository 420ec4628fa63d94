#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// The kinds of control a dialog template can hold.
enum class UiControlKind {
    Label,        // static text, not addressed by id unless given one
    Edit,         // one-line text
    NumberEdit,   // one-line text that takes only digits when typed
    ReadOnlyEdit, // shows a value, cannot be edited
    CheckBox,
    DropDownList, // pick-only combo box
    ComboBox,     // combo box whose text can also be typed
    ListBox,
    PushButton,
    Picture, // a sunken, black-framed area others draw into
    Custom   // made by the template's own factory
};

// One control of a dialog template: its kind, id, texts and the state it starts in each
// time the dialog's window is created. Built with the named constructors and the chained
// modifiers, e.g. UiControlDesc::edit(1011).labelled("Link Name").
class UiControlDesc {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    // Ids of controls nobody addresses (labels).
    static constexpr int noId = -1;

    static UiControlDesc label(const QString& text, int id = noId);
    static UiControlDesc edit(int id);
    static UiControlDesc numberEdit(int id);
    static UiControlDesc readOnlyEdit(int id);
    static UiControlDesc checkBox(int id, const QString& text);
    static UiControlDesc dropDownList(int id);
    static UiControlDesc comboBox(int id);
    static UiControlDesc listBox(int id);
    static UiControlDesc pushButton(int id, const QString& text);
    static UiControlDesc picture(int id, QSize size);
    static UiControlDesc custom(int id, Factory factory);

    // A label shown in front of the control; its mnemonic ('&') moves the focus to it.
    UiControlDesc& labelled(const QString& labelText);
    // Starts disabled each time the window is created.
    UiControlDesc& disabled();
    // Combo and list boxes: entries are kept in case-insensitive alphabetical order.
    UiControlDesc& sorted();
    // How many grid columns the control itself covers (its label takes one more).
    UiControlDesc& span(int columns);
    // List boxes: how many entries show without scrolling.
    UiControlDesc& visibleRows(int rows);
    // Takes the room a larger window gives; a dialog holding such a control can be resized.
    UiControlDesc& growing();

    UiControlKind kind() const { return controlKind; }
    int id() const { return controlId; }
    const QString& text() const { return controlText; }
    const QString& labelText() const { return controlLabel; }
    bool hasLabel() const { return !controlLabel.isEmpty(); }
    bool startsDisabled() const { return startDisabled; }
    bool isSorted() const { return keepSorted; }
    int columnSpan() const { return columns; }
    int rowsShown() const { return shownRows; }
    bool grows() const { return takesRoom; }
    QSize pictureSize() const { return areaSize; }
    const Factory& factory() const { return makeWidget; }

    // The grid columns the control and its label take together.
    int cellsTaken() const { return columns + (hasLabel() ? 1 : 0); }

private:
    UiControlDesc(UiControlKind kind, int id, const QString& text = QString());

    static constexpr int defaultVisibleRows = 6;

    UiControlKind controlKind;
    int controlId;
    QString controlText;
    QString controlLabel;
    bool startDisabled = false;
    bool keepSorted = false;
    bool takesRoom = false;
    int columns = 1;
    int shownRows = defaultVisibleRows;
    QSize areaSize;
    Factory makeWidget;
};
