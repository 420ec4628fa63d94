#pragma once

#include "engine/widgets/NYM_WidgetArg.h"

#include <initializer_list>

class NYM_Widget;

// Makes a widget of a class code (1 row-column, 4 shape label, 9 drawing area, 11 frame,
// 12 bulletin board, 15 scroll window), hangs it under `parent` (a manager; none makes it a
// managed root) and applies the attribute pairs in order up to attribute 0:
//
//   createWidget(12, nullptr, {5, 640, 6, 640, 0});
//   createWidget(11, board, {51, 0, 52, 0, 0});
//
// Returns the widget, or none for a class code this toolkit does not make.
NYM_Widget* createWidget(int classCode, NYM_Widget* parent,
                         std::initializer_list<NYM_WidgetArg> attributes = {});

// Applies attribute pairs, up to attribute 0 or the end of the list, each through the setter
// of its family.
void setWidgetAttributes(NYM_Widget* widget, std::initializer_list<NYM_WidgetArg> attributes);
