#pragma once

#include "engine/gfx/NYM_Font.h"

#include <memory>
#include <string>

class KitFont;

// A kit font loaded from "support\<name>" (the kit also looks under "FONTS\").
class MGL_Font : public NYM_Font {
public:
    static constexpr const char* kSupportDirectory = "support\\";

    MGL_Font();
    explicit MGL_Font(const std::string& name);
    ~MGL_Font() override;

    int load(const std::string& name) override;
    void use() override;

    const KitFont* kitFont() const { return font_.get(); }
    bool isLoaded() const { return font_ != nullptr; }

private:
    std::unique_ptr<KitFont> font_;
};
