#pragma once

#include "tools/ptbtool/TableEntry.h"

#include <string>
#include <vector>

// The text file beside extracted pictures: one line per entry with its kind (0 none,
// 1 picture, 2 map shape), transparent index (-1 opaque), centre code, the twelve edge
// codes (sides A, B, C, D) and the picture's file name. '#' starts a comment line.
class CodesFile {
public:
    static constexpr const char* fileName = "codes.txt";

    struct Line {
        int index = 0;
        int kind = 0;
        int transparentIndex = -1;
        MapCodes codes;
        std::string picture;
    };

    static bool write(const std::string& path, const std::vector<Line>& lines);
    // False with `error` naming the first bad line.
    static bool read(const std::string& path, std::vector<Line>& lines, std::string& error);
};
