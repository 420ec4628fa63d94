#pragma once

#include <string>

// One thing a map check found: the rule that found it, how bad it is, the cell of the map
// it concerns (cell grid) and a sentence for people.
struct LintFinding {
    enum class Severity { warning, error };

    std::string rule;
    Severity severity = Severity::error;
    int col = 0;
    int row = 0;
    std::string message;

    static const char* severityName(Severity severity) {
        return severity == Severity::error ? "error" : "warning";
    }
    bool operator==(const LintFinding& other) const = default;
};
