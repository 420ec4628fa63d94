/*
 * Zero-fills the text fields on construction and copies text into a fixed field, cut so the
 * terminator always fits.
 */
#include "editor/MonDataRec.h"

#include <cstring>

CMonDataRec::CMonDataRec() : id{}, class1{}, class2{}, class3{} {}

CMonDataRec::~CMonDataRec() = default;

void CMonDataRec::copyText(char* field, int fieldSize, const char* text) {
    if (fieldSize <= 0)
        return;
    const std::size_t room = static_cast<std::size_t>(fieldSize - 1);
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    // For example, fieldSize 4 and "ABCDE" keep "ABC" and the terminator; a null text leaves an
    // empty field.
    const std::size_t kept = length < room ? length : room;
    if (kept > 0)
        std::memcpy(field, text, kept);
    field[kept] = '\0';
}
