#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// Whether a file dialog picks an existing file to read or names a file to write.
enum class UiFileDialogMode { Open, Save };

// Everything a file dialog is asked with, as handed to the answerer (and recorded by the
// scripted one). `filter` is in the pipe form "Description|patterns|...||"; see UiFileFilter.
struct UiFileRequest {
    QPointer<QWidget> owner;
    UiFileDialogMode mode = UiFileDialogMode::Open;
    QString caption;
    QString directory;
    QString filter;
    QString initialName;
    // Save dialogs ask before replacing an existing file unless the caller turns this off.
    bool confirmOverwrite = true;
};
