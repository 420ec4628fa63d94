/*
 * Sends every message box and file dialog through one answerer: the installed one if there is one,
 * otherwise a static Qt answerer created on first use. The static shorthands build a request and
 * hand it to current().
 */
#include "app/ui/UiAnswerer.h"

#include "app/ui/UiQtAnswerer.h"

namespace {

UiAnswerer& qtAnswerer() {
    static UiQtAnswerer answerer;
    return answerer;
}

// Null until install is called. install swaps the pointer and returns the old one, which lets
// UiAnswererScope restore nested installs.
UiAnswerer* installedAnswerer = nullptr;

} // namespace

UiAnswerer& UiAnswerer::current() {
    return installedAnswerer ? *installedAnswerer : qtAnswerer();
}

UiAnswerer* UiAnswerer::install(UiAnswerer* answerer) {
    UiAnswerer* previous = installedAnswerer;
    installedAnswerer = answerer;
    return previous;
}

void UiAnswerer::showMessage(QWidget* owner, const QString& text, const QString& caption) {
    ask(owner, text, caption, UiMessageButtons::Ok);
}

// Calls messageBox directly with warning set, leaving buttons at their default; the answer is
// discarded.
void UiAnswerer::showError(QWidget* owner, const QString& text, const QString& caption) {
    UiMessageRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.warning = true;
    current().messageBox(request);
}

UiMessageAnswer UiAnswerer::ask(QWidget* owner, const QString& text, const QString& caption,
                                UiMessageButtons buttons) {
    UiMessageRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.buttons = buttons;
    return current().messageBox(request);
}

std::optional<UiFileChoice> UiAnswerer::chooseFile(const UiFileRequest& request) {
    return current().fileDialog(request);
}
