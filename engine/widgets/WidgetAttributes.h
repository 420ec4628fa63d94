#pragma once

// Attribute codes of createWidget and the widgets' setters. Values equal to the current one
// change nothing.
namespace WidgetAttributes {

constexpr int kEnd = 0;
constexpr int kShape = 1;
constexpr int kX = 3;
constexpr int kY = 4;
constexpr int kWidth = 5;
constexpr int kHeight = 6;
constexpr int kPressCallback = 7;
constexpr int kCallbackValue = 8;
constexpr int kClientData = 9;
constexpr int kEnterCallback = 10;
constexpr int kLeaveCallback = 11;
constexpr int kEnterData1 = 12;
constexpr int kEnterData2 = 13;
constexpr int kLeaveData1 = 14;
constexpr int kLeaveData2 = 15;
constexpr int kOrientation = 16;
constexpr int kSpacing = 17;
constexpr int kMarginX = 18;
constexpr int kMarginY = 19;
constexpr int kFont = 20;
constexpr int kColour2 = 21;
constexpr int kColour = 22;
constexpr int kColumnAlignment = 23;
constexpr int kRowAlignment = 24;
constexpr int kTransparent = 25;
constexpr int kObject = 26;
// Drawing-area callbacks, by event.
constexpr int kAreaPress = 41;
constexpr int kAreaRelease = 42;
constexpr int kAreaRightPress = 43;
constexpr int kAreaRightRelease = 44;
constexpr int kAreaPointerMove = 45;
constexpr int kAreaKey = 46;
constexpr int kAreaDrop = 47;
constexpr int kAreaDraw = 48;
constexpr int kAreaDrawData1 = 49;
constexpr int kAreaDrawData2 = 50;
// Boards and row-column boxes take their release callback on the same code.
constexpr int kReleaseCallback = 42;
constexpr int kXInParent = 51;
constexpr int kYInParent = 52;
constexpr int kTrackColour = 65;
constexpr int kScaled = 66;
constexpr int kTiledBackground = 67;
constexpr int kIgnoreInput = 72;

// Column alignment value that centres each child horizontally.
constexpr int kCentreColumn = 2;
// Row alignment value that centres each child vertically.
constexpr int kCentreRow = 0;

// Which setter an attribute goes to.
enum class Family { Shape, Callback, Font, Colour, Object, Value };

constexpr Family familyOf(int attribute) {
    switch (attribute) {
    case 1:
    case 2:
    case 27:
    case 28:
    case 53:
    case 54:
    case 55:
        return Family::Shape;
    case 7:
    case 10:
    case 11:
    case 29:
    case 30:
    case 35:
    case 38:
    case 57:
    case 59:
        return Family::Callback;
    case 20:
        return Family::Font;
    case 21:
    case 22:
    case 62:
    case 65:
        return Family::Colour;
    case 26:
        return Family::Object;
    default:
        break;
    }
    if (attribute >= kAreaPress && attribute <= kAreaDraw) {
        return Family::Callback;
    }
    return Family::Value;
}

} // namespace WidgetAttributes
