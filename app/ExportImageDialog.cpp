/*
 * Builds the Export As Image form from a saved choice and reads it back. It has radio buttons for
 * the area and a format list whose item data are lowercase format names. There are three drawing
 * checkboxes and a scale spin box bounded by the Settings export limits. choice() copies the
 * widgets' current states into a new ImageExportChoice and passes the construction-time folder
 * through unchanged.
 */
#include "app/ExportImageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

const QString ExportImageDialog::caption = QStringLiteral("Export As Image");

namespace {

// The arrow keys move the scale by a quarter, e.g. 1.00 to 1.25, and two decimals show each such
// step exactly.
constexpr double kScaleStep = 0.25;
constexpr int kScaleDecimals = 2;
// The values stored in choice.format; a saved format is matched against these, not against the
// shown labels.
const char* const kFormats[] = {"png", "bmp"};

} // namespace

ExportImageDialog::ExportImageDialog(const Settings::ImageExportChoice& choice, QWidget* owner)
    : QDialog(owner), folder(choice.folder) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("exportImageDialog"));
    wholeMap = new QRadioButton(QStringLiteral("&Whole map"), this);
    visibleArea = new QRadioButton(QStringLiteral("&Visible area"), this);
    (choice.visibleArea ? visibleArea : wholeMap)->setChecked(true);
    format = new QComboBox(this);
    format->addItem(QStringLiteral("PNG"), QString::fromLatin1(kFormats[0]));
    format->addItem(QStringLiteral("BMP"), QString::fromLatin1(kFormats[1]));
    // findData gives -1 for a saved format not in the list, say "gif", and max turns that into
    // index 0, which is PNG.
    format->setCurrentIndex(std::max(0, format->findData(choice.format)));
    grid = new QCheckBox(QStringLiteral("Map &grid"), this);
    grid->setChecked(choice.grid);
    walk = new QCheckBox(QStringLiteral("&Tint blocked cells"), this);
    walk->setChecked(choice.walk);
    labels = new QCheckBox(QStringLiteral("&Labels (NPCs, links, monsters, treasure)"), this);
    labels->setChecked(choice.labels);
    scale = new QDoubleSpinBox(this);
    scale->setRange(Settings::smallestExportScale, Settings::largestExportScale);
    scale->setDecimals(kScaleDecimals);
    scale->setSingleStep(kScaleStep);
    // A saved scale outside the export limits is clamped by the spin box to the nearer bound.
    scale->setValue(choice.scale);
    scale->setSuffix(QStringLiteral(" ×"));

    auto* form = new QFormLayout;
    auto* area = new QVBoxLayout;
    area->addWidget(wholeMap);
    area->addWidget(visibleArea);
    form->addRow(QStringLiteral("Area:"), area);
    form->addRow(QStringLiteral("&Format:"), format);
    form->addRow(QStringLiteral("Draw:"), grid);
    form->addRow(QString(), walk);
    form->addRow(QString(), labels);
    form->addRow(QStringLiteral("&Scale:"), scale);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Labelled Export... because accepting leads on to a file chooser rather than writing at once.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Export..."));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

Settings::ImageExportChoice ExportImageDialog::choice() const {
    Settings::ImageExportChoice shown;
    shown.grid = grid->isChecked();
    shown.walk = walk->isChecked();
    shown.labels = labels->isChecked();
    shown.scale = scale->value();
    shown.visibleArea = visibleArea->isChecked();
    shown.format = format->currentData().toString();
    // The folder is not shown in the form, so it comes back exactly as it was given.
    shown.folder = folder;
    return shown;
}
