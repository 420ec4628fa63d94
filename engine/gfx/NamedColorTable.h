#pragma once

#include <string>
#include <string_view>
#include <vector>

// The named colours, read from a file in the X11 rgb.txt form: per line three integers and
// one word ("10 20 30 slate"). Lines with no name or a name of several words are skipped;
// lines of any length are read whole. Names are case-sensitive; the first of equal names wins.
class NamedColorTable {
public:
    struct Entry {
        std::string name;
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    // The program-wide table, read on first use from the current graphics system's
    // `namedColors` setting.
    static NamedColorTable& instance();

    NamedColorTable() = default;

    // Replaces the table with the file's colours; false when it cannot be opened.
    bool load(const std::string& fileName);
    void parse(const std::string& text);
    void clear() { entries_.clear(); }

    // False (and 0, 0, 0) when the name is not in the table.
    bool lookup(const std::string& name, int& red, int& green, int& blue) const;

    int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& entries() const { return entries_; }

    // Whether one line holds a colour entry, and which.
    static bool parseLine(std::string_view line, Entry& entry);

private:
    std::vector<Entry> entries_;
};
