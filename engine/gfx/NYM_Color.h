#pragma once

#include <cstdint>

// A colour: one value in the display's pixel format (0xRRGGBB in 8-bit modes).
class NYM_Color {
public:
    static inline int objectCount = 0;

    NYM_Color() { ++objectCount; }
    explicit NYM_Color(uint32_t value) : value_(value) { ++objectCount; }
    NYM_Color(const NYM_Color& other) : value_(other.value_) { ++objectCount; }
    NYM_Color& operator=(const NYM_Color& other) = default;
    virtual ~NYM_Color() { --objectCount; }

    uint32_t value() const { return value_; }
    void setValue(uint32_t value) { value_ = value; }

protected:
    uint32_t value_ = 0;
};
