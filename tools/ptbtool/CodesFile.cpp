/*
 * Writes and reads the codes text file, one entry per line as space-separated fields: index, kind,
 * transparent index, centre code, the twelve edge codes and the picture name. A "-" stands for no
 * picture. Reading skips blank and '#' lines, checks each field's range, and stops at the first
 * bad line, giving its line number.
 */
#include "tools/ptbtool/CodesFile.h"

#include <fstream>
#include <sstream>

namespace {
constexpr int maxEntries = 100000; // far beyond any real table; bounds a hostile file
}

bool CodesFile::write(const std::string& path, const std::vector<Line>& lines) {
    std::ofstream out(path, std::ios::trunc);
    out << "# index kind transparent centre A1 A2 A3 B1 B2 B3 C1 C2 C3 D1 D2 D3 picture\n";
    for (const Line& line : lines) {
        out << line.index << ' ' << line.kind << ' ' << line.transparentIndex << ' '
            << line.codes.centre;
        for (int code : line.codes.edges)
            out << ' ' << code;
        // Writing "-" for no picture keeps the field count fixed, so reading always finds a
        // picture token.
        out << ' ' << (line.picture.empty() ? "-" : line.picture) << '\n';
    }
    // The stream's state after all writes, so a failure to open or to write any line gives false.
    return static_cast<bool>(out);
}

bool CodesFile::read(const std::string& path, std::vector<Line>& lines, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Skipped lines are counted too, so the number in an error is the line's number in the
        // file.
        ++number;
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream fields(text);
        Line line;
        fields >> line.index >> line.kind >> line.transparentIndex >> line.codes.centre;
        for (int& code : line.codes.edges)
            fields >> code;
        fields >> line.picture;
        // Accepted ranges are index 0 to 99999, kind 0 to 2 and transparent index -1 to 255. A
        // missing or non-numeric field fails the stream, and tokens after the picture name are
        // never read.
        if (!fields || line.index < 0 || line.index >= maxEntries || line.kind < 0 ||
            line.kind > 2 || line.transparentIndex < -1 || line.transparentIndex > 255) {
            error = path + ":" + std::to_string(number) + ": bad line";
            return false;
        }
        if (line.picture == "-")
            line.picture.clear();
        // Lines are appended without clearing `lines`, and a repeated index is kept as a second
        // line.
        lines.push_back(line);
    }
    return true;
}
