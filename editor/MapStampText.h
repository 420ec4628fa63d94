#pragma once

#include "editor/MapStamp.h"

#include <functional>
#include <optional>
#include <string>

// The text form of a stamp on the desktop clipboard, so that two editors can pass stamps
// (docs/stamp-format.md). Reading trusts nothing: sizes, numbers, tile sets and positions are
// all checked, and the first fault refuses the whole text.
class MapStampText {
public:
    static constexpr const char* mimeType = "application/x-kvmap-stamp";
    static constexpr const char* header = "KVMapMaker stamp 1";
    // Limits a text must keep to.
    static constexpr std::size_t maxTextBytes = 16u << 20;
    static constexpr std::size_t maxPlaces = 600000;
    static constexpr int maxSizeInTiles = 1000;
    static constexpr int maxOffset = 4000;
    static constexpr std::size_t maxNameLength = 255;

    struct Reading {
        std::optional<MapStamp> stamp;
        // Why the text was refused, with its line; empty when it was read.
        std::string error;
    };

    static std::string write(const MapStamp& stamp);
    // `tileExists` says whether the loaded tile sets hold the shape; null takes every shape
    // the catalogue's numbers allow.
    static Reading read(const std::string& text,
                        const std::function<bool(int tileSet, int shape)>& tileExists = {});
    // Whether a text claims to be a stamp (starts with the header line).
    static bool looksLikeStamp(const std::string& text);
};
