/*
 * Shows real Qt dialogs for message and file requests and turns what the user picked into the
 * editor's answer types. A message box gets standard buttons from the button set, then named
 * buttons with no standard counterpart, then the request's relabels and check box. After exec, a
 * clicked named button wins, else the standard button is mapped back, else the escape answer. A
 * file request sets a QFileDialog's accept mode, file mode, overwrite option, filters and initial
 * name.
 */
#include "app/ui/UiQtAnswerer.h"

#include "app/ui/UiFileFilter.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

QMessageBox::StandardButtons standardButtonsFor(UiMessageButtons buttons) {
    switch (buttons) {
    case UiMessageButtons::Ok:
        return QMessageBox::Ok;
    case UiMessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case UiMessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case UiMessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case UiMessageButtons::SaveDiscardCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    case UiMessageButtons::RecoverDiscardLater:
        // Recover and Later have no standard button; they are added by name.
        return QMessageBox::Discard;
    }
    return QMessageBox::Ok;
}

// The answers that have a standard button, and their buttons.
constexpr std::pair<QMessageBox::StandardButton, UiMessageAnswer> standardAnswers[] = {
    {QMessageBox::Ok, UiMessageAnswer::Ok},     {QMessageBox::Cancel, UiMessageAnswer::Cancel},
    {QMessageBox::Yes, UiMessageAnswer::Yes},   {QMessageBox::No, UiMessageAnswer::No},
    {QMessageBox::Save, UiMessageAnswer::Save}, {QMessageBox::Discard, UiMessageAnswer::Discard},
};

std::optional<UiMessageAnswer> answerFor(int button) {
    for (const auto& [standard, answer] : standardAnswers)
        if (standard == button)
            return answer;
    return std::nullopt;
}

bool hasQuestion(UiMessageButtons buttons) {
    return buttons != UiMessageButtons::Ok;
}

// The buttons without a standard one, and the answer each gives.
std::vector<std::pair<QAbstractButton*, UiMessageAnswer>>
addNamedButtons(QMessageBox& box, UiMessageButtons buttons) {
    // Only the recover box has named buttons. Recover is its default and Later its Escape, so
    // Escape there answers Later, as escapeAnswer says.
    if (buttons != UiMessageButtons::RecoverDiscardLater)
        return {};
    QPushButton* recover = box.addButton(QStringLiteral("&Recover"), QMessageBox::AcceptRole);
    QPushButton* later = box.addButton(QStringLiteral("&Later"), QMessageBox::RejectRole);
    box.setDefaultButton(recover);
    box.setEscapeButton(later);
    return {{recover, UiMessageAnswer::Recover}, {later, UiMessageAnswer::Later}};
}

QMessageBox::StandardButton standardButtonFor(UiMessageAnswer answer) {
    for (const auto& [standard, standardAnswer] : standardAnswers)
        if (standardAnswer == answer)
            return standard;
    return QMessageBox::NoButton;
}

// For an answer whose standard button is not in the box, including Recover and Later (which map to
// NoButton), no button is found and the text is skipped.
void nameButtons(QMessageBox& box, const QList<QPair<UiMessageAnswer, QString>>& texts) {
    for (const auto& [answer, text] : texts)
        if (QAbstractButton* button = box.button(standardButtonFor(answer)))
            button->setText(text);
}

} // namespace

UiMessageAnswer UiQtAnswerer::messageBox(const UiMessageRequest& request) {
    // Warning beats the others; any box with more than OK asks a question; an OK-only box just
    // informs.
    const QMessageBox::Icon icon = request.warning                ? QMessageBox::Warning
                                   : hasQuestion(request.buttons) ? QMessageBox::Question
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, request.caption, request.text, standardButtonsFor(request.buttons),
                    request.owner.data());
    const auto named = addNamedButtons(box, request.buttons);
    nameButtons(box, request.buttonTexts);
    QCheckBox* check = nullptr;
    if (!request.checkBoxText.isEmpty()) {
        check = new QCheckBox(request.checkBoxText, &box);
        box.setCheckBox(check);
    }
    const std::optional<UiMessageAnswer> answer = answerFor(box.exec());
    // Read here because the box and its check box end with this scope; the caller's flag is left
    // alone when it passed none.
    if (check != nullptr && request.checked != nullptr)
        *request.checked = check->isChecked();
    // Named buttons are matched by the clicked button rather than the exec result, which answerFor
    // maps only for standard buttons.
    for (const auto& [button, namedAnswer] : named)
        if (box.clickedButton() == button)
            return namedAnswer;
    return answer.value_or(request.escapeAnswer());
}

std::optional<UiFileChoice> UiQtAnswerer::fileDialog(const UiFileRequest& request) {
    QFileDialog dialog(request.owner.data(), request.caption, request.directory);
    const bool saving = request.mode == UiFileDialogMode::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening needs an existing file; saving accepts any name.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList filters = UiFileFilter::toQtFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    // Cancelling, or accepting with nothing selected, is reported as no choice; otherwise only the
    // first selected path is used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return UiFileChoice::fromPath(dialog.selectedFiles().constFirst());
}
