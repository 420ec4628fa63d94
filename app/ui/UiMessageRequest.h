#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

// The buttons a message box offers. Most boxes of the editor only acknowledge ("OK"); the
// others ask a question whose answer changes what happens next.
enum class UiMessageButtons {
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    SaveDiscardCancel,
    RecoverDiscardLater
};

// The button that closed a message box.
enum class UiMessageAnswer { Ok, Cancel, Yes, No, Save, Discard, Recover, Later };

// Everything a message box shows, as handed to the answerer (and recorded by the scripted one).
struct UiMessageRequest {
    QPointer<QWidget> owner;
    QString caption;
    QString text;
    UiMessageButtons buttons = UiMessageButtons::Ok;
    // Something failed: the box shows the warning icon.
    bool warning = false;
    // Texts for buttons that say what they do instead of their standard names.
    QList<QPair<UiMessageAnswer, QString>> buttonTexts;
    // A check box under the text ("Do not show again") when not empty; the answerer leaves
    // its state in `checked`.
    QString checkBoxText;
    bool* checked = nullptr;

    // Whether `answer` is one of the buttons this box offers.
    bool offers(UiMessageAnswer answer) const;

    // What closing the box with Escape (or its close button) answers.
    UiMessageAnswer escapeAnswer() const;
};
