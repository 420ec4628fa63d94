/*
 * Keeps the field rules shared by the dialogs and the dock: strict integer parsing, the classes a
 * link offers, and the animation replacement for NPCs.
 */
#include "editor/ObjectFieldRules.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

const std::array<const char*, 8> ObjectFieldRules::classNames = {
    "Knight", "Paladin", "Reaver", "Fire Mage", "Earth Mage", "Air Mage", "Mentor", "Mrem"};
// classNumbers[k] is the class number shown as classNames[k]; numbers 3 and 7 are not offered.
const std::array<int, 8> ObjectFieldRules::classNumbers = {0, 1, 2, 4, 5, 6, 8, 9};

bool ObjectFieldRules::parseInteger(const std::string& text, int* value) {
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (end > first && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    const std::string number = text.substr(first, end - first);
    // A leading sign is skipped before the digit check; an empty text, or a lone '+' or '-', has
    // no digits and fails.
    std::size_t digits = number.empty() || (number[0] != '+' && number[0] != '-') ? 0 : 1;
    if (digits == number.size())
        return false;
    // Only digits may follow the sign, so "1 2", "0x10" and "1.5" all fail.
    for (std::size_t k = digits; k < number.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(number[k])))
            return false;
    // errno is cleared because strtoll sets it only on overflow; the bounds then reject values
    // such as 3000000000 that fit long long but not int.
    errno = 0;
    const long long parsed = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

int ObjectFieldRules::classPosition(int classNumber) {
    const auto found = std::find(classNumbers.begin(), classNumbers.end(), classNumber);
    // An unknown class number falls back to position 0.
    return found == classNumbers.end() ? 0 : static_cast<int>(found - classNumbers.begin());
}

int ObjectFieldRules::usableAnim(int anim) {
    // For example, 290 gives 13, while 287 and 300 stay as they are.
    return anim >= firstUnusableAnim && anim <= lastUnusableAnim ? replacementAnim : anim;
}
