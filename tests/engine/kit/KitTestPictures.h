/*
 * Defines the five 5:6:5 colours the surface tests use, and converts in both directions between
 * surfaces and rows of characters through one shared legend.
 */
#pragma once

#include "engine/kit/KitSurface.h"

#include <map>
#include <string>
#include <vector>

// Small surfaces written and read as rows of characters, one per pixel, through a legend.
namespace kittest {

constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kWhite = 0xFFFF;

inline const std::map<char, uint16_t>& legend() {
    static const std::map<char, uint16_t> colours = {
        {'.', kBlack}, {'R', kRed}, {'G', kGreen}, {'B', kBlue}, {'W', kWhite}};
    return colours;
}

// Width comes from the first row, so every row must be that long; a character missing from the
// legend makes at() throw.
inline std::unique_ptr<KitSurface> surfaceFrom(const std::vector<std::string>& rows) {
    auto surface =
        KitSurface::create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            surface->row(static_cast<int>(y))[x] = legend().at(rows[y][x]);
        }
    }
    return surface;
}

inline std::vector<std::string> picture(const KitSurface& surface) {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height(); ++y) {
        std::string row;
        for (int x = 0; x < surface.width(); ++x) {
            // A pixel whose value is not in the legend shows as '?', so an unexpected colour
            // stands out in a failed comparison.
            char symbol = '?';
            for (const auto& [c, value] : legend()) {
                if (surface.row(y)[x] == value) {
                    symbol = c;
                }
            }
            row += symbol;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace kittest
