#pragma once

#include "engine/gfx/NYM_Color.h"

#include <string>

// A colour made for the current graphics system: packed with its pixel format, or 0xRRGGBB
// when its current surface has 8 bits; 0 when no graphics system is current.
class MGL_Color : public NYM_Color {
public:
    MGL_Color() = default;
    explicit MGL_Color(uint32_t value) : NYM_Color(value) {}
    MGL_Color(int red, int green, int blue);
    // Looked up in the named-colour table; a missing name gives black.
    explicit MGL_Color(const std::string& name);
    explicit MGL_Color(const char* name) : MGL_Color(std::string(name)) {}

    void setRGB(int red, int green, int blue);
    void getRGB(int& red, int& green, int& blue) const;

    // Makes this the current graphics system's drawing colour.
    void select() const;
};
