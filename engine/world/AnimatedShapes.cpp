#include "engine/world/AnimatedShapes.h"

#include "engine/shapes/NYM_BaseShape.h"

#if __has_include("engine/shapes/NYM_AnimatedShape.h")
#include "engine/shapes/NYM_AnimatedShape.h"
#define KV_HAVE_ANIMATED_SHAPE 1
#else
#define KV_HAVE_ANIMATED_SHAPE 0
#endif

#if KV_HAVE_ANIMATED_SHAPE

bool AnimatedShapes::isAnimated(NYM_BaseShape* shape) {
    return dynamic_cast<NYM_AnimatedShape*>(shape) != nullptr;
}

NYM_BaseShape* AnimatedShapes::asAnimation(NYM_Subject* subject) {
    return dynamic_cast<NYM_AnimatedShape*>(subject);
}

NYM_BaseShape* AnimatedShapes::firstFrame(NYM_BaseShape* shape) {
    auto* animation = dynamic_cast<NYM_AnimatedShape*>(shape);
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

#else

bool AnimatedShapes::isAnimated(NYM_BaseShape*) {
    return false;
}
NYM_BaseShape* AnimatedShapes::asAnimation(NYM_Subject*) {
    return nullptr;
}
NYM_BaseShape* AnimatedShapes::firstFrame(NYM_BaseShape*) {
    return nullptr;
}
void AnimatedShapes::start(NYM_BaseShape*) {}
void AnimatedShapes::stop(NYM_BaseShape*) {}

#endif
