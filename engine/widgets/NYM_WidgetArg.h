#pragma once

#include "engine/gfx/NYM_Color.h"
#include "engine/widgets/NYM_WidgetCallback.h"

#include <concepts>
#include <cstdint>

class NYM_BaseShape;
class NYM_Font;

// One element of createWidget's attribute list: an attribute code or the value that follows
// it. Numbers, client-data pointers, shapes, colours, fonts and callbacks convert implicitly,
// so a list reads like the attribute pairs it is: {5, 640, 6, 480, 22, black, 0}.
class NYM_WidgetArg {
public:
    enum class Kind { Number, Pointer, Shape, Colour, Font, Callback };

    NYM_WidgetArg(int number) : kind_(Kind::Number), number_(number) {}
    NYM_WidgetArg(long number) : kind_(Kind::Number), number_(static_cast<std::intptr_t>(number)) {}
    NYM_WidgetArg(long long number)
        : kind_(Kind::Number), number_(static_cast<std::intptr_t>(number)) {}
    NYM_WidgetArg(std::nullptr_t) : kind_(Kind::Pointer) {}
    NYM_WidgetArg(void* pointer)
        : kind_(Kind::Pointer), number_(reinterpret_cast<std::intptr_t>(pointer)),
          pointer_(pointer) {}
    NYM_WidgetArg(NYM_BaseShape* shape) : kind_(Kind::Shape), shape_(shape) {}
    NYM_WidgetArg(const NYM_Color& colour) : kind_(Kind::Colour), colour_(colour.value()) {}
    NYM_WidgetArg(const NYM_Color* colour)
        : kind_(Kind::Colour), colour_(colour != nullptr ? colour->value() : 0) {}
    NYM_WidgetArg(NYM_Font* font) : kind_(Kind::Font), font_(font) {}
    NYM_WidgetArg(NYM_WidgetCallback callback)
        : kind_(Kind::Callback), callback_(std::move(callback)) {}
    template <typename F>
    requires std::invocable<F, NYM_Widget*, std::intptr_t, std::intptr_t> NYM_WidgetArg(F function)
        : kind_(Kind::Callback), callback_(std::move(function)) {}

    Kind kind() const { return kind_; }
    // The number, or a client-data pointer as a number.
    std::intptr_t number() const { return number_; }
    void* pointer() const { return pointer_; }
    NYM_BaseShape* shape() const { return shape_; }
    NYM_Color colour() const { return NYM_Color(colour_); }
    NYM_Font* font() const { return font_; }
    const NYM_WidgetCallback& callback() const { return callback_; }

private:
    Kind kind_;
    std::intptr_t number_ = 0;
    void* pointer_ = nullptr;
    NYM_BaseShape* shape_ = nullptr;
    std::uint32_t colour_ = 0;
    NYM_Font* font_ = nullptr;
    NYM_WidgetCallback callback_;
};
