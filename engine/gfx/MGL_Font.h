#pragma once

#include "engine/gfx/NYM_Font.h"

#include <memory>
#include <string>

class KitFont;

// A kit font loaded from "support\<name>" (the kit also looks under "FONTS\").
// A font made from a name is read when it is first used: reading a font needs the window
// system's font machinery, which a program that never draws text should not have to start.
class MGL_Font : public NYM_Font {
public:
    static constexpr const char* kSupportDirectory = "support\\";

    MGL_Font();
    explicit MGL_Font(const std::string& name);
    ~MGL_Font() override;

    // Reads the font now; 0 when loaded, -1 otherwise.
    int load(const std::string& name) override;
    void use() override;

    // Both read a font that is still waiting to be read.
    const KitFont* kitFont() const;
    bool isLoaded() const { return kitFont() != nullptr; }

private:
    void loadWaitingFont() const;

    mutable std::unique_ptr<KitFont> font_;
    mutable std::string waitingName_;
};
