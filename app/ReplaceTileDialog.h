/*
 * Declares the Replace Tile dialog, whose getters hand out its spin boxes and radio buttons so
 * callers can set or read them directly.
 */
#pragma once

#include "editor/TileReplace.h"

#include <QDialog>

class QLabel;
class QRadioButton;
class QSpinBox;

// Asks which tile becomes which on a layer, and where: in the selection or on the whole map.
class ReplaceTileDialog : public QDialog {
    Q_OBJECT

public:
    // `from` and `to` only prefill the spin boxes; when hasSelection is false the selection choice
    // is disabled.
    ReplaceTileDialog(QWidget* owner, const QString& layerName, TileReplace::Tile from,
                      TileReplace::Tile to, bool hasSelection);

    TileReplace::Tile from() const;
    TileReplace::Tile to() const;
    bool inSelection() const;

    QSpinBox* fromSetBox() const { return fromSet; }
    QSpinBox* fromShapeBox() const { return fromShape; }
    QSpinBox* toSetBox() const { return toSet; }
    QSpinBox* toShapeBox() const { return toShape; }
    QRadioButton* selectionChoice() const { return selectionOnly; }
    QRadioButton* wholeMapChoice() const { return wholeMap; }

private:
    // `class QFormLayout` here declares that type on the spot, as the forward declarations above
    // do for the others.
    void addTileRow(class QFormLayout& form, const QString& caption, TileReplace::Tile tile,
                    QSpinBox*& set, QSpinBox*& shape, QLabel*& name);
    static void showName(QLabel* label, int tileSet);

    QSpinBox* fromSet = nullptr;
    QSpinBox* fromShape = nullptr;
    QSpinBox* toSet = nullptr;
    QSpinBox* toShape = nullptr;
    // Show the name of the set chosen in the matching set spin box.
    QLabel* fromName = nullptr;
    QLabel* toName = nullptr;
    QRadioButton* selectionOnly = nullptr;
    QRadioButton* wholeMap = nullptr;
};
