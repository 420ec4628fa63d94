#pragma once

// Four integers; the map view keeps its visible rows (top..bottom) and columns
// (left..right) in one.
class NYM_Rect {
public:
    NYM_Rect();
    NYM_Rect(int top, int bottom, int left, int right);
    NYM_Rect(const NYM_Rect& other);
    NYM_Rect& operator=(const NYM_Rect& other) = default;
    ~NYM_Rect();

    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;

    static int objectCount;
};
