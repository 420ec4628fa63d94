#pragma once

#include <string>
#include <vector>

// The picture-table tool's commands: list, sheet, extract and build. Each returns the
// process exit code (0 success, 1 failure, 2 bad usage) and prints to standard output.
class PtbTool {
public:
    static int run(const std::vector<std::string>& args);

    static int list(const std::string& table);
    static int sheet(const std::string& table, const std::string& png);
    static int extract(const std::string& table, const std::string& dir);
    static int build(const std::string& dir, const std::string& table);
};
