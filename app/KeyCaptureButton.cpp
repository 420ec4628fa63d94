/*
 * A push button with two states. A click makes it wait and take focus; the next key that is not a
 * modifier ends the wait and emits captured, unless it is a plain Escape. Losing focus also ends
 * the wait and emits nothing.
 */
#include "app/KeyCaptureButton.h"

#include <QKeyEvent>

const QString KeyCaptureButton::idleText = QStringLiteral("&Press New Key...");
const QString KeyCaptureButton::waitingText = QStringLiteral("Press a key (Esc: keep)");

namespace {

bool isModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_unknown;
}

} // namespace

KeyCaptureButton::KeyCaptureButton(QWidget* parent) : QPushButton(idleText, parent) {
    connect(this, &QPushButton::clicked, this, [this] {
        setWaiting(true);
        setFocus();
    });
}

void KeyCaptureButton::setWaiting(bool on) {
    waiting = on;
    setText(on ? waitingText : idleText);
}

// While waiting, every key is the button's, shortcuts of the window included.
bool KeyCaptureButton::event(QEvent* event) {
    // Accepting ShortcutOverride makes Qt deliver the key to keyPressEvent instead of firing a
    // window shortcut that uses the same key.
    if (waiting && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

void KeyCaptureButton::keyPressEvent(QKeyEvent* event) {
    if (!waiting) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // Pressing Ctrl on the way to Ctrl+S keeps the button waiting.
    if (isModifierOnly(event->key()))
        return;
    setWaiting(false);
    // Only Escape with no modifiers gives up; Shift+Escape is captured like any other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return;
    // The keypad flag is dropped, so a keypad digit yields the same combination as the main-row
    // digit.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    emit captured(QKeyCombination(modifiers, static_cast<Qt::Key>(event->key())));
}

void KeyCaptureButton::focusOutEvent(QFocusEvent* event) {
    setWaiting(false);
    QPushButton::focusOutEvent(event);
}
