#pragma once

class QKeyEvent;

// The engine numbers keys as the original platform's virtual-key codes (Shift 16, 'A' 65,
// F1 112, ...); this turns a Qt key event into that number, or 0 when it has none.
class QtKeyTranslation {
public:
    static int virtualKey(const QKeyEvent& event);
    // The character the key typed, or 0.
    static int character(const QKeyEvent& event);
};
