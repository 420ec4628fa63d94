/*
 * Runs the map checks on every map file the folder lists, collects a world summary of each map
 * that loads, then runs the world checks over all those summaries together. World findings are
 * grouped by map key and appended to the findings of the matching map, so each map gets a single
 * report. The report is either text per map or one indented JSON object with totals, and the
 * timing line goes to standard error. The exit code puts unreadable maps first, then findings,
 * then clean.
 */
#include "tools/kvmap/WorldLintCommand.h"

#include "editor/MapFolder.h"
#include "editor/MapLint.h"
#include "editor/WorldLint.h"
#include "tools/kvmap/LintCommand.h"
#include "tools/kvmap/MapToolSession.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

namespace {

// One map's outcome: its file name, its load error (empty when it loaded) and its findings, map
// and world together.
struct MapResult {
    std::string name;
    std::string error;
    std::vector<LintFinding> findings;
};

} // namespace

int WorldLintCommand::run(bool json) {
    const auto start = std::chrono::steady_clock::now();
    // Built once from the data tree and shared by the checks of every map.
    const MapLint::Context context = MapLint::contextFromTree();
    std::vector<MapResult> results;
    std::vector<WorldMapInfo> world;
    for (const std::string& path : MapFolder::mapFiles()) {
        MapResult result;
        result.name = std::filesystem::path(path).filename().string();
        // Only a map that loads is checked and joins the world set; a failed one keeps just its
        // error and gets no world findings.
        if (session.loadMap(path, result.error)) {
            result.findings = MapLint::check(*session.editor(), context);
            world.push_back(WorldMapInfo::fromEditor(*session.editor(), result.name));
        }
        results.push_back(std::move(result));
    }
    // Keyed by map so the second pass can hand each map its own world findings.
    std::map<std::string, std::vector<LintFinding>> worldFindings;
    for (WorldLint::Finding& f : WorldLint::check(world, WorldLint::startingMaps()))
        worldFindings[f.map].push_back(std::move(f.finding));

    QJsonArray maps;
    int findingCount = 0;
    int unreadable = 0;
    for (MapResult& result : results) {
        // operator[] gives an empty list for a map with no world findings, so the insert below
        // adds nothing for it.
        auto& extra = worldFindings[WorldMapInfo::keyOf(result.name)];
        result.findings.insert(result.findings.end(), extra.begin(), extra.end());
        unreadable += result.error.empty() ? 0 : 1;
        findingCount += static_cast<int>(result.findings.size());
        if (json)
            maps.append(LintCommand::mapReport(result.name, result.error, result.findings));
        else
            LintCommand::printText(session.out(), result.name, result.error, result.findings);
    }
    if (json) {
        const QJsonObject report{
            {"maps", maps}, {"findings", findingCount}, {"unreadable", unreadable}};
        std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(),
                   session.out());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The guard avoids dividing by zero when the run takes no measurable time.
    std::fprintf(stderr, "kvmap lint: %zu maps checked in %.2f s (%.1f maps per second)\n",
                 results.size(), seconds, seconds > 0 ? results.size() / seconds : 0.0);
    // Unreadable maps outrank findings, so one failed load sets that exit code even when other
    // maps have findings.
    if (unreadable > 0)
        return LintCommand::exitUnreadable;
    return findingCount > 0 ? LintCommand::exitFindings : LintCommand::exitClean;
}
