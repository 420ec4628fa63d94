#pragma once

#include <cstdint>
#include <functional>

class NYM_Widget;

// What a widget calls back: the widget, then two numbers whose meaning depends on the
// callback: (value, client data) for a label's press, (x, y) for pointer events of drawing
// areas and release callbacks of boards, the two client data of enter, leave and draw
// callbacks.
using NYM_WidgetCallback =
    std::function<void(NYM_Widget* widget, std::intptr_t first, std::intptr_t second)>;
