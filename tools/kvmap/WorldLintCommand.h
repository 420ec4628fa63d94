#pragma once

class MapToolSession;

// `kvmap lint --all DATA`: the map checks on every map of the tree's Maps folder and the
// world checks on the maps together, one report in the form `kvmap lint` gives. How many
// maps a second were checked goes to standard error.
class WorldLintCommand {
public:
    explicit WorldLintCommand(MapToolSession& session) : session(session) {}

    int run(bool json);

private:
    MapToolSession& session;
};
