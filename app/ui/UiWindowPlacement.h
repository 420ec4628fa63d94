#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where the editor puts its windows: at the place asked for when the whole window fits the
// available area of the screen there, otherwise moved just inside that area, so no window
// the editor places opens out of reach below or beside the screen.
class UiWindowPlacement {
public:
    // `frame` moved the least distance that brings it inside `area`; a frame wider or
    // higher than the area keeps its left or top edge on the area's.
    static QRect keptInside(const QRect& frame, const QRect& area);
    // Moves `window` so that its frame's top-left corner is at `topLeft` (screen
    // coordinates), or as near to it as keeps the frame on the screen.
    static void moveTo(QWidget* window, const QPoint& topLeft);
};
