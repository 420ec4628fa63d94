#pragma once

#include "editor/MapRasterizer.h"

#include <string>
#include <vector>

// The kvmap command: info, check, lint, render, thumbnail, export-tmx and import-tmx of map
// files, on
// the data tree given by --data or the working directory.
class KvMapTool {
public:
    static constexpr int exitSound = 0;
    static constexpr int exitProblems = 1;
    static constexpr int exitUsage = 2;

    // Runs the command line (without the program name); the exit status.
    static int run(const std::vector<std::string>& args);
    static const char* usage();

private:
    struct Arguments {
        std::string command;
        std::string dataDir;
        std::vector<std::string> positional;
        std::string output;
        std::string allTree;
        std::string format = "png";
        bool batch = false;
        bool json = false;
        bool grid = false;
        bool walk = false;
        bool labels = false;
        double scale = 1.0;
        int size = 0;
    };

    static bool parse(const std::vector<std::string>& args, Arguments& parsed, std::string& error);
    // Checks the command and its maps; decides whether a render is a batch.
    static bool checkCommand(Arguments& parsed, std::string& error);
    static MapRasterizer::Options renderOptions(const Arguments& parsed);
};
