#pragma once

#include "app/ui/UiControlDesc.h"

#include <QString>

#include <vector>

// Which of the standard closing buttons a dialog shows at its bottom right.
enum class UiDialogButtons { OkCancel, OkOnly, CancelOnly, None };

// The description a dialog's window is created from each time it opens: caption, rows of
// controls laid out top to bottom (which is also the tab order) and the closing buttons.
class UiDialogTemplate {
public:
    using Row = std::vector<UiControlDesc>;

    explicit UiDialogTemplate(const QString& caption = QString());

    // Adds a row of controls, left to right.
    UiDialogTemplate& addRow(Row controls);
    // Adds a titled group; the rows added after it, up to the next group, are framed in it.
    UiDialogTemplate& beginGroup(const QString& title);
    UiDialogTemplate& endGroup();
    UiDialogTemplate& setButtons(UiDialogButtons buttons);
    UiDialogTemplate& setCaption(const QString& caption);

    const QString& caption() const { return windowCaption; }
    UiDialogButtons buttons() const { return closingButtons; }

    struct Group {
        QString title; // empty: rows not framed
        std::vector<Row> rows;
    };
    const std::vector<Group>& groups() const { return rowGroups; }

    // The widest row, in grid columns, over all groups.
    int columnCount() const;
    // Whether a control takes the room of a larger window (the window is then resizable).
    bool hasGrowingControl() const;

private:
    Group& openGroup();

    QString windowCaption;
    UiDialogButtons closingButtons = UiDialogButtons::OkCancel;
    std::vector<Group> rowGroups;
    bool groupOpen = false;
};
