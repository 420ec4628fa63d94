/*
 * Keeps two stacks of places. A new move pushes onto Back and clears Forward. Going back pops Back
 * and pushes the place being left onto Forward, and going forward mirrors that.
 */
#include "editor/MapNavigationHistory.h"

void MapNavigationHistory::went(const Place& from) {
    backSide.push_back(from);
    // A new move starts a new branch, so places reached earlier by Back can no longer be returned
    // to.
    forwardSide.clear();
}

std::optional<MapNavigationHistory::Place> MapNavigationHistory::backPlace() const {
    if (backSide.empty())
        return std::nullopt;
    return backSide.back();
}

std::optional<MapNavigationHistory::Place> MapNavigationHistory::forwardPlace() const {
    if (forwardSide.empty())
        return std::nullopt;
    return forwardSide.back();
}

void MapNavigationHistory::wentBack(const Place& from) {
    // A call with nothing to return to is ignored, so a caller that skipped the peek changes
    // nothing.
    if (backSide.empty())
        return;
    backSide.pop_back();
    // Going back from B to A leaves B on Forward, and Forward then returns to B.
    forwardSide.push_back(from);
}

void MapNavigationHistory::wentForward(const Place& from) {
    if (forwardSide.empty())
        return;
    forwardSide.pop_back();
    backSide.push_back(from);
}
