/*
 * Runs the map lint checks on each named map through the shared session and reports each map
 * either as text at once or as one JSON entry. In JSON mode nothing is printed until every map is
 * done, and then a single indented document is written. The exit status ranks unreadable maps
 * above findings.
 */
#include "tools/kvmap/LintCommand.h"

#include "editor/MapLint.h"
#include "tools/kvmap/MapToolSession.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace {

// The position is nested as its own "cell" object, so each entry reads rule, severity, cell {col,
// row} and message.
QJsonObject findingJson(const LintFinding& finding) {
    QJsonObject cell{{"col", finding.col}, {"row", finding.row}};
    return QJsonObject{{"rule", QString::fromStdString(finding.rule)},
                       {"severity", LintFinding::severityName(finding.severity)},
                       {"cell", cell},
                       {"message", QString::fromStdString(finding.message)}};
}

} // namespace

void LintCommand::printText(std::FILE* out, const std::string& name, const std::string& error,
                            const std::vector<LintFinding>& findings) {
    // A read error wins: an unreadable map prints only its reason, never findings.
    if (!error.empty()) {
        std::fprintf(out, "%s: cannot be read: %s\n", name.c_str(), error.c_str());
        return;
    }
    if (findings.empty()) {
        std::fprintf(out, "%s: clean\n", name.c_str());
        return;
    }
    // The plural follows the count: one finding prints "1 finding", three print "3 findings".
    std::fprintf(out, "%s: %zu finding%s\n", name.c_str(), findings.size(),
                 findings.size() == 1 ? "" : "s");
    for (const LintFinding& f : findings)
        std::fprintf(out, "  %s %s cell (%d, %d): %s\n", LintFinding::severityName(f.severity),
                     f.rule.c_str(), f.col, f.row, f.message.c_str());
}

QJsonObject LintCommand::mapReport(const std::string& name, const std::string& error,
                                   const std::vector<LintFinding>& findings) {
    QJsonArray list;
    for (const LintFinding& finding : findings)
        list.append(findingJson(finding));
    // "readable" is derived from the error being empty, and "findings" is present even for an
    // unreadable map, where it is an empty array; "error" is added only when there is a reason.
    QJsonObject report{
        {"map", QString::fromStdString(name)}, {"readable", error.empty()}, {"findings", list}};
    if (!error.empty())
        report.insert("error", QString::fromStdString(error));
    return report;
}

int LintCommand::run(const std::vector<std::string>& given, bool json) {
    // The lint context comes from the data tree once and is shared by every map in the loop.
    const MapLint::Context context = MapLint::contextFromTree();
    QJsonArray maps;
    int findingCount = 0;
    int unreadable = 0;
    for (const std::string& name : given) {
        std::string error;
        std::vector<LintFinding> findings;
        // When loading fails, the error is filled in and the findings stay empty, so an unreadable
        // map adds nothing to findingCount.
        if (session.loadMap(session.mapPath(name), error))
            findings = MapLint::check(*session.editor(), context);
        else
            ++unreadable;
        findingCount += static_cast<int>(findings.size());
        if (json)
            maps.append(mapReport(name, error, findings));
        else
            printText(session.out(), name, error, findings);
    }
    if (json) {
        const QJsonObject report{
            {"maps", maps}, {"findings", findingCount}, {"unreadable", unreadable}};
        std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(),
                   session.out());
    }
    // For example, one unreadable map and another with three findings give exitUnreadable, not
    // exitFindings.
    if (unreadable > 0)
        return exitUnreadable;
    return findingCount > 0 ? exitFindings : exitClean;
}
