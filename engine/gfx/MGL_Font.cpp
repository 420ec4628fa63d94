/*
 * Loads kit fonts from the support directory, either at once through load or lazily: a name given
 * to the constructor waits in waitingName_ until kitFont first needs the font.
 */
#include "engine/gfx/MGL_Font.h"

#include "engine/kit/DisplayKit.h"
#include "engine/kit/KitFont.h"

MGL_Font::MGL_Font() = default;

MGL_Font::MGL_Font(const std::string& name) : waitingName_(name) {}

MGL_Font::~MGL_Font() = default;

int MGL_Font::load(const std::string& name) {
    waitingName_.clear();
    // Any length of name is accepted; the resolver finds the file in any letter case.
    font_ = KitFont::load(std::string(kSupportDirectory) + name);
    return font_ ? 0 : -1;
}

void MGL_Font::loadWaitingFont() const {
    if (waitingName_.empty()) {
        return;
    }
    // The name is cleared before loading, so a failed load is not retried on each later use.
    const std::string name = std::move(waitingName_);
    waitingName_.clear();
    font_ = KitFont::load(std::string(kSupportDirectory) + name);
}

const KitFont* MGL_Font::kitFont() const {
    loadWaitingFont();
    return font_.get();
}

void MGL_Font::use() {
    if (const KitFont* font = kitFont()) {
        DisplayKit::useFont(font);
    }
}
