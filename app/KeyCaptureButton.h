#pragma once

#include <QKeyCombination>
#include <QPushButton>

// A button that, once clicked, takes the next key combination pressed (modifiers alone do
// not count; Escape gives up) and reports it.
class KeyCaptureButton : public QPushButton {
    Q_OBJECT

public:
    static const QString idleText;
    static const QString waitingText;

    explicit KeyCaptureButton(QWidget* parent = nullptr);

    bool isWaiting() const { return waiting; }

signals:
    void captured(QKeyCombination keys);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setWaiting(bool on);

    bool waiting = false;
};
