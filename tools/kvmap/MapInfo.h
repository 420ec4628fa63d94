#pragma once

#include <QJsonObject>

#include <string>

class MapToolSession;

// What a map holds, as the editor loaded it: size, tile sets with their tile counts, tiles
// per layer, blocked cells, and every link, monster source, NPC source and treasure with
// its tile and fields.
class MapInfo {
public:
    explicit MapInfo(MapToolSession& session) : session(session) {}

    QJsonObject describe(const std::string& path) const;
    // The same for people: one line per fact and per object.
    static std::string asText(const QJsonObject& info);

private:
    QJsonObject tileCounts(QJsonArray& tileSets) const;
    QJsonArray links() const;
    QJsonArray monsterSources() const;
    QJsonArray npcSources() const;
    QJsonArray treasures() const;

    MapToolSession& session;
};
