#pragma once

#include "app/ui/UiAnswerer.h"

#include <deque>
#include <vector>

// Answers from queues filled in advance and records every request, so tests and automation
// run the program's real message-box and file-dialog paths without a person. A request with
// no queued answer gets what Escape would give: the box's cancel-like answer, or a cancelled
// file dialog.
class UiScriptedAnswerer : public UiAnswerer {
public:
    void queueMessageAnswer(UiMessageAnswer answer);
    void queueFileChoice(const QString& path);
    void queueFileCancel();
    // The state the next box with a check box leaves it in (unticked when none is queued).
    void queueCheckBox(bool checked);

    UiMessageAnswer messageBox(const UiMessageRequest& request) override;
    std::optional<UiFileChoice> fileDialog(const UiFileRequest& request) override;

    const std::vector<UiMessageRequest>& messages() const { return askedMessages; }
    const std::vector<UiFileRequest>& fileRequests() const { return askedFiles; }

    // The texts of the message boxes shown so far, in order.
    QStringList messageTexts() const;

    int pendingMessageAnswers() const { return static_cast<int>(messageAnswers.size()); }
    int pendingFileAnswers() const { return static_cast<int>(fileAnswers.size()); }

    // Forgets what was asked; queued answers stay.
    void clearRecord();

private:
    std::deque<UiMessageAnswer> messageAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<bool> checkBoxAnswers;
    std::vector<UiMessageRequest> askedMessages;
    std::vector<UiFileRequest> askedFiles;
};
