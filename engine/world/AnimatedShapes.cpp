/*
 * Wraps the casts to the animated shape class, so callers can test, unwrap, start and stop a shape
 * without knowing that class. Each function takes null or non-animated shapes and then does
 * nothing, or returns false or null.
 */
#include "engine/world/AnimatedShapes.h"

#include "engine/shapes/NYM_BaseShape.h"

#include "engine/shapes/NYM_AnimatedShape.h"

bool AnimatedShapes::isAnimated(NYM_BaseShape* shape) {
    return shape != nullptr && shape->asAnimatedShape() != nullptr;
}

NYM_BaseShape* AnimatedShapes::asAnimation(NYM_Subject* subject) {
    // dynamic_cast yields null for a null subject or for one that is not an animated shape.
    return dynamic_cast<NYM_AnimatedShape*>(subject);
}

NYM_BaseShape* AnimatedShapes::firstFrame(NYM_BaseShape* shape) {
    NYM_AnimatedShape* animation = shape != nullptr ? shape->asAnimatedShape() : nullptr;
    return animation != nullptr ? animation->getFrame(0) : nullptr;
}

void AnimatedShapes::start(NYM_BaseShape* shape) {
    if (auto* animation = dynamic_cast<NYM_AnimatedShape*>(shape))
        animation->start(0);
}

void AnimatedShapes::stop(NYM_BaseShape* shape) {
    if (auto* animation = dynamic_cast<NYM_AnimatedShape*>(shape))
        animation->stop();
}
