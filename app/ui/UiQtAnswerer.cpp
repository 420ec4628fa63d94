#include "app/ui/UiQtAnswerer.h"

#include "app/ui/UiFileFilter.h"

#include <QFileDialog>
#include <QMessageBox>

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
    }
    return QMessageBox::Ok;
}

std::optional<UiMessageAnswer> answerFor(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return UiMessageAnswer::Ok;
    case QMessageBox::Cancel:
        return UiMessageAnswer::Cancel;
    case QMessageBox::Yes:
        return UiMessageAnswer::Yes;
    case QMessageBox::No:
        return UiMessageAnswer::No;
    case QMessageBox::Save:
        return UiMessageAnswer::Save;
    case QMessageBox::Discard:
        return UiMessageAnswer::Discard;
    default:
        return std::nullopt;
    }
}

bool hasQuestion(UiMessageButtons buttons) {
    return buttons != UiMessageButtons::Ok;
}

} // namespace

UiMessageAnswer UiQtAnswerer::messageBox(const UiMessageRequest& request) {
    const QMessageBox::Icon icon = request.warning                ? QMessageBox::Warning
                                   : hasQuestion(request.buttons) ? QMessageBox::Question
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, request.caption, request.text, standardButtonsFor(request.buttons),
                    request.owner.data());
    const std::optional<UiMessageAnswer> answer = answerFor(box.exec());
    return answer.value_or(request.escapeAnswer());
}

std::optional<UiFileChoice> UiQtAnswerer::fileDialog(const UiFileRequest& request) {
    QFileDialog dialog(request.owner.data(), request.caption, request.directory);
    const bool saving = request.mode == UiFileDialogMode::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList filters = UiFileFilter::toQtFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return UiFileChoice::fromPath(dialog.selectedFiles().constFirst());
}
