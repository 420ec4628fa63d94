#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the designer was before following a link: Back returns there, Forward goes again.
// A move is recorded only once it happened (the map may refuse to close), so the caller
// peeks at the place, goes, and then tells the history it went.
class MapNavigationHistory {
public:
    // A map file and a cell on it.
    struct Place {
        std::string path;
        int col = 0;
        int row = 0;
        bool operator==(const Place& other) const = default;
    };

    // Went somewhere new from `from`: Back leads to it, Forward is forgotten.
    void went(const Place& from);

    std::optional<Place> backPlace() const;
    std::optional<Place> forwardPlace() const;
    // Went back (or forward) from `from` to the place peeked at.
    void wentBack(const Place& from);
    void wentForward(const Place& from);

    bool canGoBack() const { return !backSide.empty(); }
    bool canGoForward() const { return !forwardSide.empty(); }

private:
    std::vector<Place> backSide;
    std::vector<Place> forwardSide;
};
