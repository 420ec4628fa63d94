#pragma once

#include "app/ui/UiDataExchange.h"
#include "app/ui/UiDialogTemplate.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class UiForm;

// A dialog whose controls are addressed by integer ids. The dialog object lives as long as
// its owner wants; its controls are created from the template each time the window opens,
// so every opening starts from the template's state (texts, enabled controls). Opening
// copies the registered members into the controls, then runs onInitDialog().
//
// A dialog describes its controls once and acts on them by id:
//
//     CDlgExample() : UiDialog(UiDialogTemplate("Example")
//                                  .addRow({UiControlDesc::checkBox(1018, "Password"),
//                                           UiControlDesc::edit(1017).disabled()})) {
//         exchange().addText(1017, &password);
//         onClicked(1018, [this] { enableControl(1017, isChecked(1018)); });
//     }
//
// Keys: Enter is OK (unless a push button has the focus, which Enter then presses), Escape
// is Cancel, and Tab walks the controls top to bottom, left to right.
class UiDialog : public QDialog {
    Q_OBJECT

public:
    // Ids and results of the standard closing buttons.
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    using Handler = std::function<void()>;

    explicit UiDialog(const UiDialogTemplate& dialogTemplate, QWidget* owner = nullptr);
    ~UiDialog() override;

    // Creates the window and runs it until it ends; returns okId or cancelId (or whatever
    // endDialog() was given).
    int runModal();
    // Creates and shows the window without waiting; an open window is only brought forward.
    void openModeless();
    bool isWindowOpen() const { return isVisible(); }

    // Ends the window (modal or modeless) with `result`.
    void endDialog(int result);

    // Controls by id; nullptr when there is no such control or the window was never created.
    // edit() also gives the field of a combo box whose text can be typed.
    QWidget* control(int id) const;
    QCheckBox* checkBox(int id) const;
    QComboBox* comboBox(int id) const;
    QListWidget* listBox(int id) const;
    QLineEdit* edit(int id) const;
    QPushButton* button(int id) const;

    void enableControl(int id, bool enable = true);
    bool isControlEnabled(int id) const;
    void setCheck(int id, bool checked);
    bool isChecked(int id) const;
    void setControlText(int id, const QString& text);
    QString controlText(int id) const;
    void focusControl(int id);

    // Combo and list boxes; see UiItemList for the rules.
    void resetContent(int id);
    int addString(int id, const QString& text);
    int itemCount(int id) const;
    QString itemText(int id, int position) const;
    void setItemData(int id, int position, int data);
    int itemData(int id, int position) const;
    void setCurSel(int id, int position);
    int curSel(int id) const;

    void setCaption(const QString& caption);
    void centerOnScreen();
    // Centres the window on its owner, or on the screen when it has none. Both keep the
    // window inside the available screen area.
    void centerOnOwner();

    // Handlers for the user's actions on a control: a click on a check box or push button,
    // a change of the selected entry in a combo or list box. Changes made through the calls
    // above do not run them. Register before the window opens.
    void onClicked(int id, Handler handler);
    void onSelectionChanged(int id, Handler handler);

    // The members exchanged with the controls, in exchange order.
    UiDataExchange& exchange() { return dataExchange; }
    // true: controls into members, stopping at the first refused field (false then);
    // false: members into controls.
    bool updateData(bool saveAndValidate = true);

    // An OK-only message box owned by this dialog, through the current answerer.
    void messageBox(const QString& text, const QString& caption);

protected:
    // Runs after the controls were created and filled from the members.
    virtual void onInitDialog() {}
    // OK (button or Enter): by default takes the values and ends with okId, staying open
    // when a field was refused.
    virtual void onOk();
    // Cancel (button, Escape or closing the window): by default ends with cancelId.
    virtual void onCancel();
    // Runs whenever the window ends, however it ended.
    virtual void onWindowClosed() {}

    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createWindow();
    void createClosingButtons(QWidget* holder);
    void connectHandlers();
    void applyFocusOrder();
    bool focusIsOnPushButton() const;

    UiDialogTemplate windowTemplate;
    UiDataExchange dataExchange;
    std::unique_ptr<UiForm> form;
    QWidget* windowContents = nullptr;
    std::map<int, QWidget*> closingButtons;
    std::map<int, Handler> clickHandlers;
    std::map<int, Handler> selectionHandlers;
};
