#pragma once

// Tells the graphics systems how to measure and draw shapes (the drag shape) and where the
// pixels of an MGL_Bitmap are (putBitmap): they live in the layer below this one.
class ShapeHooks {
public:
    // Installs the hooks once; called whenever a shape or bitmap is made.
    static void install();
};
