#pragma once

class NYM_BaseShape;
class NYM_Subject;

// What the map and its views need to know about animated shapes, in one place: whether a
// shape is one, its first frame, and starting and stopping it.
class AnimatedShapes {
public:
    static bool isAnimated(NYM_BaseShape* shape);
    // The animation behind `subject`, or null when it is not an animated shape.
    static NYM_BaseShape* asAnimation(NYM_Subject* subject);
    // Frame 0 of an animated shape; null for other shapes and empty animations.
    static NYM_BaseShape* firstFrame(NYM_BaseShape* shape);
    // start(0): no effect on a running animation.
    static void start(NYM_BaseShape* shape);
    static void stop(NYM_BaseShape* shape);
};
