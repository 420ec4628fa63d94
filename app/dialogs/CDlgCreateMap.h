#pragma once

#include "app/ui/UiDialog.h"

#include <functional>

// Create New Map: the designer picks a width and a height (50 to 199 cells) and OK has the
// editor make a blank map of that size. Modeless; only one window at a time.
class CDlgCreateMap : public UiDialog {
    Q_OBJECT

public:
    static constexpr int widthListId = 1009;
    static constexpr int heightListId = 1008;
    static constexpr int smallestSize = 50;
    static constexpr int sizeCount = 150;    // "50" to "199"
    static constexpr int startPosition = 50; // "100"

    // Makes the map; false when it was not made (the designer kept the current one), in
    // which case the dialog stays open.
    using CreateMap = std::function<bool(int width, int height)>;

    explicit CDlgCreateMap(CreateMap createMap, QWidget* owner = nullptr);

    // Opens the window unless it is open already.
    void open() override;

    // 1 while the window exists.
    int isOpen = 0;

protected:
    void onInitDialog() override;
    void onOk() override;
    void onWindowClosed() override;

private:
    static UiDialogTemplate makeTemplate();
    void fillSizeList(int id);

    CreateMap createMap;
};
