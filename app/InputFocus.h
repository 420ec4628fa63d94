#pragma once

class QWidget;

// What the widget with the keyboard focus does with keys the map could use.
class InputFocus {
public:
    // Typing goes into it: a line or text edit, a spin box, an editable combo box.
    static bool isEditingText(const QWidget* focus);
    // It moves with the arrow and Page keys itself: text, a list, a tree or a combo box.
    static bool takesNavigationKeys(const QWidget* focus);
};
