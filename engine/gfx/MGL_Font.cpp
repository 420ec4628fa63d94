#include "engine/gfx/MGL_Font.h"

#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitFont.h"

MGL_Font::MGL_Font() = default;

MGL_Font::MGL_Font(const std::string& name) {
    load(name);
}

MGL_Font::~MGL_Font() = default;

int MGL_Font::load(const std::string& name) {
    // Any length of name is accepted; the resolver finds the file in any letter case.
    font_ = KitFont::load(std::string(kSupportDirectory) + name);
    return font_ ? 0 : -1;
}

void MGL_Font::use() {
    if (font_) {
        DisplayKit::useFont(font_.get());
    }
}
