/*
 * Hands the command-line arguments, without the program name, to KvMapTool::run and returns its
 * exit code.
 */
#include "tools/kvmap/KvMapTool.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return KvMapTool::run(std::vector<std::string>(argv + 1, argv + argc));
}
