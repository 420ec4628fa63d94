#include "tests/app/UiTestDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

bool UiTestDriver::activate(QWidget* window) {
    if (!window->isVisible())
        window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void UiTestDriver::clickCheckBox(QCheckBox* checkBox) {
    QStyleOptionButton option;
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
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
}

void UiTestDriver::clickListEntry(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    const QRect rect = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void UiTestDriver::chooseComboEntry(QComboBox* combo, int position) {
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < position; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
}

void UiTestDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}
