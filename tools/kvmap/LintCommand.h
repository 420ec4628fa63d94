#pragma once

#include "editor/LintFinding.h"

#include <QJsonObject>

#include <cstdio>
#include <string>
#include <vector>

class MapToolSession;

// `kvmap lint`: the map checks on each map file, one report for all of them, as text or as
// one JSON document.
class LintCommand {
public:
    static constexpr int exitClean = 0;
    static constexpr int exitFindings = 1;
    static constexpr int exitUnreadable = 2;

    explicit LintCommand(MapToolSession& session) : session(session) {}

    // `given` are the maps as the user named them (the report names them so).
    int run(const std::vector<std::string>& given, bool json);

    // The report of one map: its name, whether it could be read (with the reason when
    // not) and its findings.
    static QJsonObject mapReport(const std::string& name, const std::string& error,
                                 const std::vector<LintFinding>& findings);

    // The text report of one map.
    static void printText(std::FILE* out, const std::string& name, const std::string& error,
                          const std::vector<LintFinding>& findings);

private:
    MapToolSession& session;
};
