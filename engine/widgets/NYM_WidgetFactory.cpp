/*
 * Builds widgets from class codes and applies attribute lists to them. makeWidget picks the
 * concrete class, and createWidget links the widget into the tree under a manager parent or makes
 * it a managed root that is its own top. setWidgetAttributes then walks the list as code/value
 * pairs, and applyAttribute sends each value, by its attribute's family, to the matching virtual
 * setter. Attributes are applied only after linking, so the setters already see the widget's
 * parent and top.
 */
#include "engine/widgets/NYM_WidgetFactory.h"

#include "engine/widgets/NYM_BulletinBoard.h"
#include "engine/widgets/NYM_DrawingArea.h"
#include "engine/widgets/NYM_Frame.h"
#include "engine/widgets/NYM_RowCol.h"
#include "engine/widgets/NYM_ScrollWindow.h"
#include "engine/widgets/NYM_ShapeLabel.h"
#include "engine/widgets/WidgetAttributes.h"

#include <cstdio>
#include <memory>

namespace WA = WidgetAttributes;

namespace {

// Any class code without a case here, including kLineEditClass (7), yields null.
std::unique_ptr<NYM_Widget> makeWidget(int classCode) {
    switch (classCode) {
    case NYM_Widget::kRowColClass:
        return std::make_unique<NYM_RowCol>();
    case NYM_Widget::kShapeLabelClass:
        return std::make_unique<NYM_ShapeLabel>();
    case NYM_Widget::kDrawingAreaClass:
        return std::make_unique<NYM_DrawingArea>();
    case NYM_Widget::kFrameClass:
        return std::make_unique<NYM_Frame>();
    case NYM_Widget::kBulletinBoardClass:
        return std::make_unique<NYM_BulletinBoard>();
    case NYM_Widget::kScrollWindowClass:
        return std::make_unique<NYM_ScrollWindow>();
    default:
        return nullptr;
    }
}

// An int colour value converts to a Number arg, not a Colour one, so a number is cut to 32 bits
// and taken as the colour value itself.
NYM_Color colourOf(const NYM_WidgetArg& value) {
    if (value.kind() == NYM_WidgetArg::Kind::Number) {
        return NYM_Color(static_cast<uint32_t>(value.number()));
    }
    return value.colour();
}

// A value whose kind does not match the family reaches the setter as that accessor's default: a
// number given for a shape attribute arrives at setShape as null, and a number given for a
// callback arrives as an empty function.
void applyAttribute(NYM_Widget& widget, int attribute, const NYM_WidgetArg& value) {
    switch (WA::familyOf(attribute)) {
    case WA::Family::Shape:
        widget.setShape(attribute, value.shape());
        break;
    case WA::Family::Callback:
        widget.setCallback(attribute, value.callback());
        break;
    case WA::Family::Font:
        widget.setFont(attribute, value.font());
        break;
    case WA::Family::Colour:
        widget.setColour(attribute, colourOf(value));
        break;
    case WA::Family::Object:
        widget.setObject(attribute, value.pointer());
        break;
    case WA::Family::Value:
        widget.setValue(attribute, value.number());
        break;
    }
}

} // namespace

void setWidgetAttributes(NYM_Widget* widget, std::initializer_list<NYM_WidgetArg> attributes) {
    if (widget == nullptr) {
        return;
    }
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        const int attribute = static_cast<int>(it->number());
        // Stops at code 0 or at a code with no value after it: {5, 640, 6} applies width 640 and
        // drops the trailing 6.
        if (attribute == WA::kEnd || std::next(it) == attributes.end()) {
            return;
        }
        // Steps onto the value; the loop's own increment then moves on to the next code.
        ++it;
        applyAttribute(*widget, attribute, *it);
    }
}

NYM_Widget* createWidget(int classCode, NYM_Widget* parent,
                         std::initializer_list<NYM_WidgetArg> attributes) {
    std::unique_ptr<NYM_Widget> made = makeWidget(classCode);
    if (made == nullptr) {
        std::printf("createWidget: no widget of class %d\n", classCode);
        std::fflush(stdout);
        return nullptr;
    }
    // From here nothing in this function deletes the widget; it lives in the parent's child list
    // or with the caller.
    NYM_Widget* widget = made.release();
    NYM_ManagerWidget* manager = parent != nullptr ? parent->asManager() : nullptr;
    if (manager != nullptr) {
        widget->setParent(manager);
        // Every widget under a root shares that root as its top; a manager with no top counts as
        // the root itself.
        widget->setTop(manager->top() != nullptr ? manager->top() : manager);
        manager->insertChild(widget);
    } else {
        // A null parent, or a parent that is not a manager, makes the widget its own root, managed
        // at once.
        widget->setTop(widget);
        widget->setManaged(1);
    }
    setWidgetAttributes(widget, attributes);
    return widget;
}
