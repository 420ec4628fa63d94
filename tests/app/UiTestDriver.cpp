/*
 * Implements UiTestDriver with QTest mouse and key events on real widgets, so signals and handlers
 * run as they would for a person. Most helpers send their events to a widget inside a window that
 * activate has made active. onNextModal instead polls with a timer, because the call that runs a
 * modal window blocks until it ends.
 */
#include "tests/app/UiTestDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

bool UiTestDriver::activate(QWidget* window) {
    if (!window->isVisible())
        window->show();
    window->raise();
    window->activateWindow();
    // Returns false if the window does not become active within QTest's wait.
    return QTest::qWaitForWindowActive(window);
}

void UiTestDriver::clickCheckBox(QCheckBox* checkBox) {
    QStyleOptionButton option;
    // The style computes the click rectangle from these options, and the text is part of it, so it
    // is copied in.
    option.initFrom(checkBox);
    option.text = checkBox->text();
    const QRect clickRect =
        checkBox->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, checkBox);
    QTest::mouseClick(checkBox, Qt::LeftButton, Qt::NoModifier, clickRect.center());
}

void UiTestDriver::clickButton(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void UiTestDriver::typeInto(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus(Qt::MouseFocusReason);
    // Selecting everything first makes the typed text replace the old text.
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

void UiTestDriver::clickListEntry(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    // Scrolling first keeps the item's rectangle inside the viewport, which is the widget that
    // receives item views' mouse events.
    list->scrollToItem(item);
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void UiTestDriver::chooseComboEntry(QComboBox* combo, int position) {
    combo->setFocus(Qt::TabFocusReason);
    // Home goes to the first entry, then one Down per step; each move can fire a selection change.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < position; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
}

void UiTestDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // With nothing focused, the key goes to the active window.
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

void UiTestDriver::onNextModal(std::function<void(QWidget* modal)> action, int timeoutMs) {
    constexpr int pollMilliseconds = 5;
    // The modal active now is remembered so that it is not mistaken for the next one.
    const QPointer<QWidget> previous = QApplication::activeModalWidget();
    // Heap-allocated because the lambda runs long after this call returns. The timer removes
    // itself through deleteLater, and the clock is deleted directly.
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    poll->setInterval(pollMilliseconds);
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && modal != previous && modal->isVisible();
        // Keeps polling every 5 ms until a new visible modal appears; after timeoutMs it stops
        // without running the action.
        if (!found && clock->elapsed() < timeoutMs)
            return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (found)
            action(modal);
    });
    poll->start();
}
