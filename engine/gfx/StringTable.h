#pragma once

#include <string>
#include <vector>

// The game's display texts: numbered subtables of numbered texts, read from the file the
// configuration names. Lookups outside the table give "nothing".
class StringTable {
public:
    static constexpr int kMaxSubtables = 2000; // subtable count must stay within 0..2000
    static constexpr int kMaxEntries = 5000;   // a subtable's declared size, 1..5000
    static constexpr int kTextColumn = 5;      // text starts at the sixth character
    static constexpr const char* kDefaultText = "nothing";

    static inline int objectCount = 0;

    // The program-wide table, read on first use with the current graphics system's
    // `stringTable` setting.
    static StringTable& instance();

    StringTable() { ++objectCount; }
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;
    ~StringTable() { --objectCount; }

    // Reads the file named by the setting: "No string table..." without one.
    void loadSetting(const std::string* fileName);
    // Replaces the table with the file's texts; false when it cannot be opened.
    bool load(const std::string& fileName);
    void parse(const std::string& text);
    void clear();

    const std::string& getString(int subtable, int entry) const;

    int subtableCount() const { return static_cast<int>(subtables_.size()); }
    int subtableSize(int subtable) const;

private:
    struct Subtable {
        int size = 0;                   // declared size + 1; 0: not defined by the file
        std::vector<std::string> texts; // up to the highest entry the file gave
    };
    std::vector<Subtable> subtables_;
};
