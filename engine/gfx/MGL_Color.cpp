/*
 * Builds colour values for whichever graphics system is current: setRGB packs components with that
 * system's pixel format, or as 0xRRGGBB when its current surface is 8-bit, and getRGB reverses the
 * same choice. A colour's value therefore depends on the system current when it is set and when it
 * is read; with none current, setRGB stores 0 and getRGB unpacks as RGB565.
 */
#include "engine/gfx/MGL_Color.h"

#include "engine/gfx/GraphicsSystem.h"
#include "engine/gfx/NamedColorTable.h"
#include "engine/kit/KitSurface.h"

namespace {

constexpr int kPaletteBits = 8;

bool isPaletteMode(GraphicsSystem& system) {
    const KitSurface* dc = system.getCurrentDC();
    return dc != nullptr && dc->bitsPerPixel() == kPaletteBits;
}

} // namespace

MGL_Color::MGL_Color(int red, int green, int blue) {
    setRGB(red, green, blue);
}

MGL_Color::MGL_Color(const std::string& name) {
    int red = 0;
    int green = 0;
    int blue = 0;
    NamedColorTable::instance().lookup(name, red, green, blue);
    setRGB(red, green, blue);
}

void MGL_Color::setRGB(int red, int green, int blue) {
    GraphicsSystem* system = GraphicsSystem::current();
    if (system == nullptr) {
        value_ = 0;
        return;
    }
    if (isPaletteMode(*system)) {
        // Each component is cut to its low 8 bits; for example (0x12, 0x34, 0x56) becomes
        // 0x123456.
        value_ = (static_cast<uint32_t>(red & 0xFF) << 16) |
                 (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
        return;
    }
    value_ = system->getPixelFormat().pack(red, green, blue);
}

void MGL_Color::getRGB(int& red, int& green, int& blue) const {
    GraphicsSystem* system = GraphicsSystem::current();
    if (system != nullptr && isPaletteMode(*system)) {
        red = static_cast<int>((value_ >> 16) & 0xFF);
        green = static_cast<int>((value_ >> 8) & 0xFF);
        blue = static_cast<int>(value_ & 0xFF);
        return;
    }
    const KitPixelFormat format =
        system != nullptr ? system->getPixelFormat() : KitPixelFormat::rgb565();
    format.unpack(value_, red, green, blue);
}

void MGL_Color::select() const {
    if (GraphicsSystem* system = GraphicsSystem::current()) {
        system->setColor(*this);
    }
}
