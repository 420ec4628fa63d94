#pragma once

#include "app/ui/UiDialogTemplate.h"

#include <map>
#include <vector>

class QGridLayout;
class QWidget;

// The controls of one dialog window, made from its template: a widget holding them laid out
// in rows, the controls by id, and the focus order (top to bottom, left to right).
class UiForm {
public:
    // Builds the controls of `dialogTemplate` inside a new widget owned by `parent`.
    UiForm(const UiDialogTemplate& dialogTemplate, QWidget* parent);

    QWidget* widget() const { return root; }
    // The control with `id`, or nullptr.
    QWidget* control(int id) const;
    const std::vector<QWidget*>& focusOrder() const { return focusChain; }
    const std::map<int, QWidget*>& controls() const { return controlsById; }

private:
    void addGroup(const UiDialogTemplate::Group& group, int columnCount, QWidget* parent);
    void addRow(QGridLayout* grid, int row, const UiDialogTemplate::Row& controls, QWidget* parent);
    // Gives the row and last column of each growing control the room a larger window adds.
    static void growControlsOf(QGridLayout* grid, int row, const UiDialogTemplate::Row& controls,
                               int spareColumn);
    QWidget* createControl(const UiControlDesc& desc, QWidget* parent);
    void remember(const UiControlDesc& desc, QWidget* control);

    QWidget* root = nullptr;
    std::map<int, QWidget*> controlsById;
    std::vector<QWidget*> focusChain;
};
