#pragma once

#include <map>
#include <string>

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

    int subtableCount() const { return subtableCount_; }
    int subtableSize(int subtable) const;

private:
    // Texts and subtables are kept only as the file gives them, so neither a declared size
    // nor a high number costs memory ahead.
    struct Subtable {
        int size = 0;                     // declared size + 1
        std::map<int, std::string> texts; // by entry number
    };
    int subtableCount_ = 0;             // the declared count
    std::map<int, Subtable> subtables_; // by number, those the file defines
};
