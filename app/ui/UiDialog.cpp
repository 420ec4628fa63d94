/*
 * UiDialog rebuilds its window's controls from the template at every opening. createWindow drops
 * the previous contents, creates the form and the closing buttons, connects the registered
 * handlers, sets the tab order, copies the members into the controls and then runs onInitDialog,
 * in that order. Every control accessor resolves an id first against the closing buttons, then
 * against the form. When neither has the id, it does nothing or returns null, false or empty. OK
 * and Enter validate through the data exchange and end only on success. Cancel, Escape and closing
 * the window go through reject() to onCancel.
 */
#include "app/ui/UiDialog.h"

#include "app/ui/UiAnswerer.h"
#include "app/ui/UiForm.h"
#include "app/ui/UiItemList.h"
#include "app/ui/UiWindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

bool isEnterKey(const QKeyEvent* event) {
    // Keypad Enter carries KeypadModifier, so masking it lets keypad Enter count as plain Enter,
    // while Shift+Enter or Ctrl+Enter do not.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier &&
           (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

} // namespace

UiDialog::UiDialog(const UiDialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(owner), windowTemplate(dialogTemplate) {
    auto* layout = new QVBoxLayout(this);
    // The window is exactly as large as its controls need: compact, and not resizable, unless
    // a control can use more room.
    layout->setSizeConstraint(dialogTemplate.hasGrowingControl() ? QLayout::SetMinimumSize
                                                                 : QLayout::SetFixedSize);
    // finished is emitted by every done() call, so onWindowClosed runs for OK, Cancel and any
    // endDialog() result alike.
    connect(this, &QDialog::finished, this, [this] { onWindowClosed(); });
}

UiDialog::~UiDialog() = default;

int UiDialog::runModal() {
    // A visible window is not rebuilt, and a second modal run returns cancelId at once instead of
    // starting a nested loop.
    if (isWindowOpen())
        return cancelId;
    createWindow();
    return exec();
}

void UiDialog::openModeless() {
    if (!isWindowOpen()) {
        createWindow();
        show();
    }
    // Raising and activating also run when the window was just shown, so a new window comes to the
    // front too.
    raise();
    activateWindow();
}

void UiDialog::endDialog(int result) {
    done(result);
}

void UiDialog::createWindow() {
    // The old contents leave the layout and are hidden at once. The delete itself waits for the
    // event loop, so a slot still running on one of those widgets is not left holding a deleted
    // object.
    if (windowContents) {
        layout()->removeWidget(windowContents);
        windowContents->hide();
        windowContents->deleteLater();
    }
    // Cleared before the new buttons are made, so control() never returns a button from an earlier
    // opening.
    closingButtons.clear();
    windowContents = new QWidget(this);
    auto* contentsLayout = new QVBoxLayout(windowContents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    // Replacing the form frees the previous UiForm object; its widgets belonged to the old
    // contents.
    form = std::make_unique<UiForm>(windowTemplate, windowContents);
    contentsLayout->addWidget(form->widget());
    createClosingButtons(windowContents);
    layout()->addWidget(windowContents);

    setWindowTitle(windowTemplate.caption());
    // Handlers are connected again at each opening because each opening creates new controls. A
    // handler registered while the window is open is connected only at the next opening.
    connectHandlers();
    applyFocusOrder();
    // Members go into the controls before onInitDialog, so that hook sees the filled controls and
    // can adjust them.
    updateData(false);
    onInitDialog();
}

void UiDialog::createClosingButtons(QWidget* holder) {
    const UiDialogButtons buttons = windowTemplate.buttons();
    if (buttons == UiDialogButtons::None)
        return;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // OkCancel and OkOnly get an OK button, and OkCancel and CancelOnly get a Cancel button.
    if (buttons != UiDialogButtons::CancelOnly) {
        auto* ok = new QPushButton(tr("OK"), holder);
        // setDefault only marks OK as the default button; Enter itself is handled in
        // keyPressEvent.
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, [this] { onOk(); });
        row->addWidget(ok);
        closingButtons[okId] = ok;
    }
    if (buttons != UiDialogButtons::OkOnly) {
        auto* cancel = new QPushButton(tr("Cancel"), holder);
        connect(cancel, &QPushButton::clicked, this, [this] { onCancel(); });
        row->addWidget(cancel);
        closingButtons[cancelId] = cancel;
    }
    // The holder's layout is the QVBoxLayout created in createWindow, which is what makes this
    // cast hold.
    static_cast<QVBoxLayout*>(holder->layout())->addLayout(row);
}

void UiDialog::connectHandlers() {
    // Ids with no control, or with a control that is not a button, are skipped without notice.
    for (const auto& [id, handler] : clickHandlers) {
        if (auto* clickable = qobject_cast<QAbstractButton*>(control(id)))
            connect(clickable, &QAbstractButton::clicked, this, [handler = handler] { handler(); });
    }
    for (const auto& [id, handler] : selectionHandlers) {
        QWidget* target = control(id);
        if (auto* combo = qobject_cast<QComboBox*>(target))
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [handler = handler] { handler(); });
        // A click moves the current row before it selects the entry; the selection
        // signal comes once the entry is really selected.
        else if (auto* list = qobject_cast<QListWidget*>(target))
            connect(list, &QListWidget::itemSelectionChanged, this,
                    [handler = handler] { handler(); });
    }
}

void UiDialog::applyFocusOrder() {
    std::vector<QWidget*> chain = form->focusOrder();
    // The closing buttons come after every form control, in id order: OK (1) before Cancel (2).
    for (const auto& [id, closingButton] : closingButtons)
        chain.push_back(closingButton);
    // Each widget is linked to the next one; a chain of fewer than two widgets leaves Qt's default
    // order.
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

QWidget* UiDialog::control(int id) const {
    // Closing buttons are looked up first, so a form control given id 1 or 2 is hidden behind OK
    // or Cancel.
    const auto closing = closingButtons.find(id);
    if (closing != closingButtons.end())
        return closing->second;
    // form is null until the window is first created.
    return form ? form->control(id) : nullptr;
}

QCheckBox* UiDialog::checkBox(int id) const {
    return qobject_cast<QCheckBox*>(control(id));
}

QComboBox* UiDialog::comboBox(int id) const {
    return qobject_cast<QComboBox*>(control(id));
}

QListWidget* UiDialog::listBox(int id) const {
    return qobject_cast<QListWidget*>(control(id));
}

QLineEdit* UiDialog::edit(int id) const {
    // An editable combo box answers with its line edit, and a non-editable one with null, so
    // edit() never falls through to the combo itself.
    if (const auto* combo = qobject_cast<const QComboBox*>(control(id)))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(control(id));
}

QPushButton* UiDialog::button(int id) const {
    return qobject_cast<QPushButton*>(control(id));
}

void UiDialog::enableControl(int id, bool enable) {
    if (QWidget* target = control(id))
        target->setEnabled(enable);
}

bool UiDialog::isControlEnabled(int id) const {
    const QWidget* target = control(id);
    return target && target->isEnabled();
}

void UiDialog::setCheck(int id, bool checked) {
    if (auto* clickable = qobject_cast<QAbstractButton*>(control(id)))
        clickable->setChecked(checked);
}

bool UiDialog::isChecked(int id) const {
    const auto* clickable = qobject_cast<const QAbstractButton*>(control(id));
    return clickable && clickable->isChecked();
}

// Only line edits, labels, buttons and editable combo boxes take text. A drop-down list, a list
// box or an unknown id is left unchanged.
void UiDialog::setControlText(int id, const QString& text) {
    QWidget* target = control(id);
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else if (auto* clickable = qobject_cast<QAbstractButton*>(target))
        clickable->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->isEditable())
        combo->setEditText(text);
}

QString UiDialog::controlText(int id) const {
    const QWidget* target = control(id);
    if (const auto* line = qobject_cast<const QLineEdit*>(target))
        return line->text();
    if (const auto* label = qobject_cast<const QLabel*>(target))
        return label->text();
    if (const auto* clickable = qobject_cast<const QAbstractButton*>(target))
        return clickable->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(target))
        return combo->currentText();
    // A list box reports the text of its current entry.
    if (UiItemList::isItemList(target))
        return UiItemList::text(target, UiItemList::current(target));
    return QString();
}

void UiDialog::focusControl(int id) {
    if (QWidget* target = control(id))
        target->setFocus(Qt::OtherFocusReason);
}

// These list calls pass control(id) as found, nullptr included, and leave every rule to
// UiItemList.
void UiDialog::resetContent(int id) {
    UiItemList::resetContent(control(id));
}

int UiDialog::addString(int id, const QString& text) {
    return UiItemList::addString(control(id), text);
}

int UiDialog::itemCount(int id) const {
    return UiItemList::count(control(id));
}

QString UiDialog::itemText(int id, int position) const {
    return UiItemList::text(control(id), position);
}

void UiDialog::setItemData(int id, int position, int data) {
    UiItemList::setData(control(id), position, data);
}

int UiDialog::itemData(int id, int position) const {
    return UiItemList::data(control(id), position);
}

void UiDialog::setCurSel(int id, int position) {
    UiItemList::setCurrent(control(id), position);
}

int UiDialog::curSel(int id) const {
    return UiItemList::current(control(id));
}

void UiDialog::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void UiDialog::centerOnScreen() {
    // The screen the window is on is preferred, with the primary screen as fallback. With neither,
    // the window is not moved.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // adjustSize() comes first so the frame geometry reflects the current contents rather than a
    // stale size.
    adjustSize();
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    UiWindowPlacement::moveTo(this, frame.topLeft());
}

void UiDialog::centerOnOwner() {
    const QWidget* owner = parentWidget();
    if (!owner) {
        centerOnScreen();
        return;
    }
    adjustSize();
    QRect frame = frameGeometry();
    // window() makes a dialog owned by a child widget centre on that widget's top-level window.
    frame.moveCenter(owner->window()->frameGeometry().center());
    UiWindowPlacement::moveTo(this, frame.topLeft());
}

void UiDialog::onClicked(int id, Handler handler) {
    // One handler per id: registering again replaces the earlier one.
    clickHandlers[id] = std::move(handler);
}

void UiDialog::onSelectionChanged(int id, Handler handler) {
    selectionHandlers[id] = std::move(handler);
}

bool UiDialog::updateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        // Copying members into the controls cannot fail, so this direction always returns true.
        dataExchange.toControls(*this);
        return true;
    }
    return dataExchange.fromControls(*this);
}

void UiDialog::messageBox(const QString& text, const QString& caption) {
    UiAnswerer::showMessage(this, text, caption);
}

void UiDialog::onOk() {
    // A refused field keeps the dialog open; fromControls has already shown the message and
    // focused the field.
    if (updateData(true))
        endDialog(okId);
}

void UiDialog::onCancel() {
    endDialog(cancelId);
}

// Escape and closing the window both arrive here, and routing them through onCancel lets a
// subclass override see all three ways of cancelling.
void UiDialog::reject() {
    onCancel();
}

void UiDialog::keyPressEvent(QKeyEvent* event) {
    // A focused push button takes Enter itself (Qt presses it); everywhere else Enter is OK.
    if (isEnterKey(event) && !focusIsOnPushButton()) {
        event->accept();
        const QWidget* ok = control(okId);
        // A disabled OK button also disables Enter. With no OK button at all (CancelOnly or None),
        // Enter still validates and ends with okId.
        if (!ok || ok->isEnabled())
            onOk();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool UiDialog::focusIsOnPushButton() const {
    return qobject_cast<const QPushButton*>(focusWidget()) != nullptr;
}
