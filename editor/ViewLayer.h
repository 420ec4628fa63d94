#pragma once

// What the view can leave out of its drawing without changing the map.
enum class ViewLayer {
    ground,
    objects,
    upper,
    impassableMarkers,
    labels,
    grid,
};
inline constexpr int viewLayerCount = 6;
