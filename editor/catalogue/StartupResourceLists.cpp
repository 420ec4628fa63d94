/*
 * Holds the start-up font list and colour list as function-local statics. Each is built once, on
 * the first call, and returned by reference, so every caller sees the same vectors in creation
 * order.
 */
#include "editor/catalogue/StartupResourceLists.h"

const std::vector<std::string>& StartupResourceLists::fontNames() {
    static const std::vector<std::string> fonts = {
        "tms29.fnt",  "tms22.fnt",   "tms15.fnt",   "tms11.fnt",  "Ncen11.fnt",  "Ncen13.fnt",
        "Ncen15.fnt", "Ncen15b.fnt", "Ncen22b.fnt", "Ncen22.fnt", "gotheng.fnt", "gothita.fnt"};
    return fonts;
}

const std::vector<StartupResourceLists::ColourEntry>& StartupResourceLists::colours() {
    // The immediately invoked lambda interleaves named and RGB entries, and position is creation
    // order, so moving an entry changes which colour sits at that index. The 26 named, 4 RGB, 3
    // named and 3 RGB entries make up the 36 of numColours.
    static const std::vector<ColourEntry> entries = [] {
        std::vector<ColourEntry> list;
        for (const char* name :
             {"white",       "black",      "RoyalBlue3", "SkyBlue1",    "NavyBlue",   "green",
              "azure1",      "ivory1",     "ivory2",     "ivory3",      "ivory4",     "gold",
              "ForestGreen", "CadetBlue1", "CadetBlue2", "CadetBlue3",  "CadetBlue4", "cornsilk1",
              "cornsilk2",   "cornsilk3",  "cornsilk4",  "aquamarine1", "IndianRed1", "orange1",
              "pink1",       "plum1"})
            list.push_back({name});
        list.push_back({"", 156, 41, 0});
        list.push_back({"", 244, 64, 0});
        list.push_back({"", 33, 41, 41});
        list.push_back({"", 165, 247, 222});
        for (const char* name : {"maroon", "sienna", "DarkCyan"})
            list.push_back({name});
        list.push_back({"", 191, 191, 191});
        list.push_back({"", 10, 10, 10});
        list.push_back({"", 151, 182, 165});
        return list;
    }();
    return entries;
}
