/*
 * Shows the Replace Tile dialog: two rows of set and shape spin boxes, prefilled with the tiles to
 * swap, and a choice between the selection and the whole map. from, to and inSelection read the
 * widgets as they stand, so they are meant for after exec returns.
 */
#include "app/ReplaceTileDialog.h"

#include "editor/MapEditor1.h"
#include "editor/catalogue/TileCatalogue.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

ReplaceTileDialog::ReplaceTileDialog(QWidget* owner, const QString& layerName,
                                     TileReplace::Tile fromTile, TileReplace::Tile toTile,
                                     bool hasSelection)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Replace Tile"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Layer:"), new QLabel(layerName, this));
    addTileRow(*form, QStringLiteral("Replace:"), fromTile, fromSet, fromShape, fromName);
    addTileRow(*form, QStringLiteral("With:"), toTile, toSet, toShape, toName);
    selectionOnly = new QRadioButton(QStringLiteral("In the &selection"), this);
    wholeMap = new QRadioButton(QStringLiteral("On the whole &map"), this);
    // Without a selection its choice is greyed and the whole map is ticked, so inSelection answers
    // false.
    selectionOnly->setEnabled(hasSelection);
    (hasSelection ? selectionOnly : wholeMap)->setChecked(true);
    form->addRow(selectionOnly);
    form->addRow(wholeMap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void ReplaceTileDialog::addTileRow(QFormLayout& form, const QString& caption,
                                   TileReplace::Tile tile, QSpinBox*& set, QSpinBox*& shape,
                                   QLabel*& name) {
    // The spin box and label pointers are passed by reference, so this one routine fills the
    // fields of either the from row or the to row.
    auto* row = new QHBoxLayout();
    set = new QSpinBox(this);
    // Valid sets run from 0 to numTileSets - 1; a starting value outside that range is clamped by
    // QSpinBox.
    set->setRange(0, TileCatalogue::numTileSets - 1);
    set->setValue(tile.tileSet);
    set->setPrefix(QStringLiteral("set "));
    shape = new QSpinBox(this);
    shape->setRange(0, MapEditor1::maxShapeNumber);
    shape->setValue(tile.shape);
    shape->setPrefix(QStringLiteral("shape "));
    name = new QLabel(this);
    showName(name, tile.tileSet);
    // The lambda holds a copy of the label pointer, and with this as context the connection ends
    // with the dialog. Only the set drives the name, so changing the shape leaves the label alone.
    QLabel* shown = name;
    connect(set, &QSpinBox::valueChanged, this, [shown](int value) { showName(shown, value); });
    row->addWidget(set);
    row->addWidget(shape);
    row->addWidget(name, 1);
    form.addRow(caption, row);
}

void ReplaceTileDialog::showName(QLabel* label, int tileSet) {
    label->setText(QString::fromStdString(TileCatalogue::tileSetName(tileSet)));
}

TileReplace::Tile ReplaceTileDialog::from() const {
    return {fromSet->value(), fromShape->value()};
}

TileReplace::Tile ReplaceTileDialog::to() const {
    return {toSet->value(), toShape->value()};
}

bool ReplaceTileDialog::inSelection() const {
    return selectionOnly->isChecked();
}
