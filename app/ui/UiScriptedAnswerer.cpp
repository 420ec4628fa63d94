/*
 * Serves each request from the front of its own queue and records every request before answering.
 * A test can therefore queue answers up front and inspect messages() and fileRequests()
 * afterwards.
 */
#include "app/ui/UiScriptedAnswerer.h"

#include <QStringList>
#include <QtGlobal>

void UiScriptedAnswerer::queueMessageAnswer(UiMessageAnswer answer) {
    messageAnswers.push_back(answer);
}

void UiScriptedAnswerer::queueFileChoice(const QString& path) {
    fileAnswers.emplace_back(path);
}

void UiScriptedAnswerer::queueFileCancel() {
    fileAnswers.emplace_back(std::nullopt);
}

void UiScriptedAnswerer::queueCheckBox(bool checked) {
    checkBoxAnswers.push_back(checked);
}

UiMessageAnswer UiScriptedAnswerer::messageBox(const UiMessageRequest& request) {
    askedMessages.push_back(request);
    // The check-box queue is used only by boxes that show a check box and have a flag to fill.
    // Each such box consumes one entry, and an empty queue leaves the box unticked.
    if (request.checked != nullptr && !request.checkBoxText.isEmpty()) {
        *request.checked = !checkBoxAnswers.empty() && checkBoxAnswers.front();
        if (!checkBoxAnswers.empty())
            checkBoxAnswers.pop_front();
    }
    if (messageAnswers.empty())
        return request.escapeAnswer();
    const UiMessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    if (!request.offers(answer)) {
        // A script that answers with a button the box does not have is wrong; answering as
        // Escape keeps the program on its safe path instead of inventing a choice.
        qWarning("Scripted answer does not fit the message box \"%s\"",
                 qPrintable(request.caption));
        return request.escapeAnswer();
    }
    return answer;
}

std::optional<UiFileChoice> UiScriptedAnswerer::fileDialog(const UiFileRequest& request) {
    askedFiles.push_back(request);
    if (fileAnswers.empty())
        return std::nullopt;
    const std::optional<QString> answer = fileAnswers.front();
    fileAnswers.pop_front();
    // A queued cancel is stored as an empty optional, so it gives no choice, just as an empty
    // queue does.
    if (!answer)
        return std::nullopt;
    return UiFileChoice::fromPath(*answer);
}

QStringList UiScriptedAnswerer::messageTexts() const {
    QStringList texts;
    for (const UiMessageRequest& request : askedMessages)
        texts << request.text;
    return texts;
}

void UiScriptedAnswerer::clearRecord() {
    askedMessages.clear();
    askedFiles.clear();
}
