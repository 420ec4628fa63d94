/*
 * Builds the size dialog from a template and fills both lists with the same sizes when it opens.
 * On OK it turns the two list positions back into sizes for the callback; position 50, for
 * example, gives 50 + 50 = 100. isOpen is set when the window opens and cleared when it closes, so
 * open() makes no second window.
 */
#include "app/dialogs/CDlgCreateMap.h"

CDlgCreateMap::CDlgCreateMap(CreateMap createMap, QWidget* owner)
    : UiDialog(makeTemplate(), owner), createMap(std::move(createMap)) {}

UiDialogTemplate CDlgCreateMap::makeTemplate() {
    UiDialogTemplate dialogTemplate("Create New Map");
    dialogTemplate.addRow({UiControlDesc::dropDownList(widthListId).labelled("Map &Width")})
        .addRow({UiControlDesc::dropDownList(heightListId).labelled("Map &Height")});
    return dialogTemplate;
}

void CDlgCreateMap::open() {
    if (isOpen != 0)
        return;
    openModeless();
}

void CDlgCreateMap::onInitDialog() {
    isOpen = 1;
    centerOnScreen();
    fillSizeList(widthListId);
    fillSizeList(heightListId);
}

void CDlgCreateMap::fillSizeList(int id) {
    resetContent(id);
    for (int size = smallestSize; size < smallestSize + sizeCount; ++size)
        addString(id, QString::number(size));
    setCurSel(id, startPosition);
}

void CDlgCreateMap::onOk() {
    const int width = curSel(widthListId) + smallestSize;
    const int height = curSel(heightListId) + smallestSize;
    if (!createMap || createMap(width, height))
        endDialog(okId);
}

void CDlgCreateMap::onWindowClosed() {
    isOpen = 0;
}
