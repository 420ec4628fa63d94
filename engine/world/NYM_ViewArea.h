#pragma once

// Where on the render surface a map view draws: the screen position of its top-left corner
// and its size in pixels. The drawing area widget that hosts the view reports it.
struct NYM_ViewArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
