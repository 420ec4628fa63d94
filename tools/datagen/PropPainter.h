#pragma once

#include "tools/datagen/IsoCanvas.h"

#include <vector>

// Smaller things: flags, fountains, wells, furniture, crates, pottery, signs, bridges,
// treasure and the impassable markers.
class PropPainter {
public:
    // Ten 15-frame blocks of waving flags in ten colours, then a few still poles.
    static std::vector<ShapeArt> flags(const Noise& noise, bool tall);
    // Fountain loops at 0, 15, 30, 45, 60 (14 frames) and 76, with still basins between.
    static std::vector<ShapeArt> fountains(const Noise& noise);
    static std::vector<ShapeArt> wells(const Noise& noise);
    static std::vector<ShapeArt> furniture(const Noise& noise);
    static std::vector<ShapeArt> crates(const Noise& noise);
    static std::vector<ShapeArt> pottery(const Noise& noise);
    static std::vector<ShapeArt> miscObjects(const Noise& noise);
    static std::vector<ShapeArt> signs(const Noise& noise);
    static std::vector<ShapeArt> bridges(const Noise& noise, bool railOnly);
    // Cell-sized (48 by 24 footprint) treasure chests, gold and markers for the object layer.
    static std::vector<ShapeArt> treasure(const Noise& noise);
    // Cell-sized diamonds; shape 1 is the impassable marker.
    static std::vector<ShapeArt> markers(const Noise& noise);
};
