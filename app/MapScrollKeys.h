#pragma once

#include <QObject>

class CKVMapMakerView;

// The arrow and Page keys scroll the map from every window of the editor, unless the widget
// with the focus moves with them itself (a text field, a list, a combo box) or a modal
// dialog is open. The view handles them itself when it has the focus.
class MapScrollKeys : public QObject {
    Q_OBJECT

public:
    explicit MapScrollKeys(CKVMapMakerView& view);
    ~MapScrollKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CKVMapMakerView& view;
};
