#pragma once

#include "editor/MapStamp.h"

#include <QString>

#include <optional>

class EditorResources;

// The desktop clipboard's side of copy and paste: a copied stamp goes there in its text form
// (under its own MIME type and as plain text a person can read), and a paste takes a stamp
// from there when another editor, or this one, put one there.
class StampClipboard {
public:
    explicit StampClipboard(EditorResources& resources) : resources(resources) {}

    void put(const MapStamp& stamp) const;
    struct Taken {
        // Null when the clipboard holds no stamp text or a refused one.
        std::optional<MapStamp> stamp;
        // Why a text that claimed to be a stamp was refused.
        QString refusal;
    };
    Taken take() const;

private:
    EditorResources& resources;
};
