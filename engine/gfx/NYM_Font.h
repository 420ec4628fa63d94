#pragma once

#include <string>

// A font the engine draws text with.
class NYM_Font {
public:
    static inline int objectCount = 0;

    NYM_Font() { ++objectCount; }
    NYM_Font(const NYM_Font&) = delete;
    NYM_Font& operator=(const NYM_Font&) = delete;
    virtual ~NYM_Font() { --objectCount; }

    // 0 when loaded, -1 otherwise.
    virtual int load(const std::string& /*name*/) { return -1; }
    // Selects the font for text drawing.
    virtual void use() {}
};
