#pragma once

#include "app/Settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// Export As Image's choices: the whole map or the part the view shows, PNG or BMP, and the
// options `kvmap render` has (grid, walk tint, labels, scale). It opens with the choices of
// the last export.
class ExportImageDialog : public QDialog {
    Q_OBJECT

public:
    static const QString caption;

    ExportImageDialog(const Settings::ImageExportChoice& choice, QWidget* owner);

    // The choices as the dialog shows them; the folder is the one it was opened with.
    Settings::ImageExportChoice choice() const;

    QRadioButton* wholeMapButton() const { return wholeMap; }
    QRadioButton* visibleAreaButton() const { return visibleArea; }
    QComboBox* formatBox() const { return format; }
    QCheckBox* gridBox() const { return grid; }
    QCheckBox* walkBox() const { return walk; }
    QCheckBox* labelsBox() const { return labels; }
    QDoubleSpinBox* scaleBox() const { return scale; }

private:
    QString folder;
    QRadioButton* wholeMap = nullptr;
    QRadioButton* visibleArea = nullptr;
    QComboBox* format = nullptr;
    QCheckBox* grid = nullptr;
    QCheckBox* walk = nullptr;
    QCheckBox* labels = nullptr;
    QDoubleSpinBox* scale = nullptr;
};
