/*
 * Hands the arguments after the program name to walkgrid, returning its status.
 */
#include "tools/walkgrid/WalkGridTool.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return WalkGridTool::run(std::vector<std::string>(argv + 1, argv + argc));
}
