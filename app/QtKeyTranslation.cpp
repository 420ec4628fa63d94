/*
 * Maps a Qt key event onto the engine's key numbers. Letters, digits and F1 to F12 are found by
 * their offset from the first key of each run, other named keys come from a fixed table, and
 * anything else gives 0.
 */
#include "app/QtKeyTranslation.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace {

constexpr int letterA = 65;
constexpr int digit0 = 48;
constexpr int functionKey1 = 112;
constexpr int functionKeyCount = 12;

// Return and keypad Enter both give 13.
constexpr std::array<std::pair<int, int>, 22> namedKeys = {{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},   {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},    {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},    {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
    {Qt::Key_Plus, 107},    {Qt::Key_Minus, 109},
}};

} // namespace

int QtKeyTranslation::virtualKey(const QKeyEvent& event) {
    const int key = event.key();
    // Qt's letter, digit and function key codes each run consecutively, so an offset is enough:
    // Key_C gives 65 + 2 = 67, and Key_F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return letterA + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return digit0 + (key - Qt::Key_0);
    // F13 and above fail this test and, since the table does not list them, give 0.
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + functionKeyCount)
        return functionKey1 + (key - Qt::Key_F1);
    for (const auto& [qtKey, virtualCode] : namedKeys)
        if (qtKey == key)
            return virtualCode;
    return 0;
}

int QtKeyTranslation::character(const QKeyEvent& event) {
    const QString text = event.text();
    // An empty text, or a first character that isn't printable such as a tab, gives 0.
    if (text.isEmpty() || !text.at(0).isPrint())
        return 0;
    return text.at(0).unicode();
}
