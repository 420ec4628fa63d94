#pragma once

#include "app/ui/UiFileChoice.h"
#include "app/ui/UiFileRequest.h"
#include "app/ui/UiMessageRequest.h"

#include <optional>

// The one place where message boxes and file dialogs are answered. The program asks the
// current answerer; by default that is the Qt one (a person answers), while tests and
// automation install a scripted one that answers from a queue and records what was asked.
class UiAnswerer {
public:
    virtual ~UiAnswerer() = default;

    virtual UiMessageAnswer messageBox(const UiMessageRequest& request) = 0;

    // The chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<UiFileChoice> fileDialog(const UiFileRequest& request) = 0;

    // The answerer the program asks now.
    static UiAnswerer& current();

    // Makes `answerer` the current one (nullptr restores the Qt answerer) and returns the one
    // it replaces. The caller keeps ownership and must uninstall it before destroying it.
    static UiAnswerer* install(UiAnswerer* answerer);

    // Shorthands for the common boxes: an acknowledgement with an OK button.
    static void showMessage(QWidget* owner, const QString& text, const QString& caption);
    // The same for a failure, with the warning icon.
    static void showError(QWidget* owner, const QString& text, const QString& caption);
    static UiMessageAnswer ask(QWidget* owner, const QString& text, const QString& caption,
                               UiMessageButtons buttons);
    static std::optional<UiFileChoice> chooseFile(const UiFileRequest& request);
};
