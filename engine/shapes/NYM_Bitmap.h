#pragma once

#include <cstdint>

// A plain off-screen drawing surface that pixels can be put into one by one.
class NYM_Bitmap {
public:
    virtual ~NYM_Bitmap() = default;
    virtual void beginAccess() = 0;
    virtual void putPixel(int x, int y, std::uint32_t colour) = 0;
    virtual void endAccess() = 0;
    // Copies the common top-left area into `other`.
    virtual void copyTo(NYM_Bitmap* other) = 0;
};
