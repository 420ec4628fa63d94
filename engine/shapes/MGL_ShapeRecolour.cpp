// Recolouring keeps a shape's form (bitmap or runs) and its transparency.

#include "engine/shapes/MGL_Shape.h"

#include "engine/kit/KitPixelFormat.h"
#include "engine/shapes/ShapeDisplay.h"
#include "engine/shapes/ShapeDisplayCache.h"

namespace {

// The palette holds 256 entries of four bytes each, so the whole copy spans 1024 bytes.
constexpr int kPaletteEntries = 256;
constexpr int kBytesPerEntry = 4; // blue, green, red, reserved
constexpr int kBlue = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;
// Moves a colour off the transparent one by the smallest step the display keeps.
constexpr int kKeyDodge = 8;

} // namespace

// In run form, `change` is applied to each packed pixel of the runs in place. Otherwise it is
// applied to a copy of the palette, which then replaces the shape's palette, so bitmap pixels keep
// their indices.
void MGL_Shape::recolour(const std::function<void(int& red, int& green, int& blue)>& change) {
    if (runForm != 0) {
        const KitPixelFormat format = ShapeDisplay::pixelFormat();
        const std::uint16_t transparent = key();
        for (std::uint16_t& pixel : runs_.pixels) {
            // Transparent pixels are skipped, so the shape's see-through parts keep the key value
            // whatever `change` does.
            if (pixel == transparent)
                continue;
            int red = 0, green = 0, blue = 0;
            // Colours are unpacked and packed in the display's pixel format, which can round a
            // changed colour back onto the key value.
            format.unpack(pixel, red, green, blue);
            change(red, green, blue);
            pixel = static_cast<std::uint16_t>(format.pack(red, green, blue));
            if (pixel == transparent)
                pixel ^= 1; // a changed colour must not turn see-through
        }
        return;
    }
    // With no palette there is nothing to recolour, and the display cache is left alone.
    std::vector<std::uint8_t> entries = copyPalette();
    if (entries.empty())
        return;
    // The key entry is protected only on a non-opaque shape whose transparent value is a real
    // palette index; in every other case all 256 entries are changed.
    const bool keyed = opaque == 0 && transparentValue_ >= 0 && transparentValue_ < kPaletteEntries;
    const std::uint8_t* keyEntry =
        keyed ? &entries[static_cast<std::size_t>(transparentValue_ * kBytesPerEntry)] : nullptr;
    for (int i = 0; i < kPaletteEntries; ++i) {
        if (keyed && i == transparentValue_)
            continue;
        std::uint8_t* entry = &entries[static_cast<std::size_t>(i * kBytesPerEntry)];
        int red = entry[kRed], green = entry[kGreen], blue = entry[kBlue];
        change(red, green, blue);
        if (keyEntry != nullptr && red == keyEntry[kRed] && green == keyEntry[kGreen] &&
            blue == keyEntry[kBlue])
            blue ^= kKeyDodge;
        entry[kRed] = static_cast<std::uint8_t>(red);
        entry[kGreen] = static_cast<std::uint8_t>(green);
        entry[kBlue] = static_cast<std::uint8_t>(blue);
    }
    setPalette(entries.data());
    // Drops the display form built from the old colours.
    displayCache.reset();
}
