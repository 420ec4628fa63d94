#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class NYM_BaseShape;

// The colour impassable markers are shown in. Without a tint they keep their tile set's own
// colours; with one, a recoloured copy of the marker is made once per marker and tint and kept
// for the editor's life, since placed cells and their undo records point at it.
class ImpassableMarkerTint {
public:
    ImpassableMarkerTint();
    ~ImpassableMarkerTint();
    ImpassableMarkerTint(const ImpassableMarkerTint&) = delete;
    ImpassableMarkerTint& operator=(const ImpassableMarkerTint&) = delete;

    // 0xRRGGBB, or none for the markers' own colours.
    void setTint(std::optional<std::uint32_t> rgb) { tint_ = rgb; }
    std::optional<std::uint32_t> tint() const { return tint_; }

    // The shape to place for the tile set's marker (null stays null).
    NYM_BaseShape* shown(NYM_BaseShape* marker);

private:
    std::unique_ptr<NYM_BaseShape> tintedCopy(NYM_BaseShape* marker, std::uint32_t rgb) const;

    std::optional<std::uint32_t> tint_;
    std::map<std::pair<NYM_BaseShape*, std::uint32_t>, std::unique_ptr<NYM_BaseShape>> copies;
};
