#pragma once

#include "editor/LintFinding.h"
#include "editor/MapObjectRef.h"
#include "editor/ObjectField.h"

#include <QDockWidget>
#include <QTimer>

#include <memory>
#include <vector>

class CMainFrame;
class EditorResources;
class MapDocumentSubscription;
class QFormLayout;
class QLabel;
class QListWidget;
class QWidget;

// The Object Properties dock: the fields of the object the Object tool selected, each
// changed in place (Return or leaving a text field, choosing an entry) as one undo step and
// held to the object's dialog's rules; a refused value is reported in the dialog's words
// and the field shows the old value again. Below them, what the map checks find on the
// object's cell. The dock shows itself the first time an object is selected.
class ObjectPropertiesDock : public QDockWidget {
    Q_OBJECT

public:
    static const QString title;
    static const QString noFindingsText;
    // The checks run a moment after the last edit or selection, not on each one.
    static constexpr int recheckDelayMs = 250;

    ObjectPropertiesDock(EditorResources& resources, CMainFrame& frame);
    ~ObjectPropertiesDock() override;

    // Shows the fields of the selected object again (done on every change the dock hears of).
    void refresh();
    void refreshFindings();
    // The editor of field `key` (a QLineEdit or a QComboBox), or null.
    QWidget* fieldWidget(const std::string& key) const;
    QLabel* heading() const { return titleLabel; }
    QListWidget* findingList() const { return findingsList; }
    const MapObjectRef& shownObject() const { return shown; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    MapObjectRef selectedObject() const;
    void clearFields();
    void addField(const ObjectField& field);
    void applyField(const std::string& key, const QString& value);

    EditorResources& resources;
    CMainFrame& frame;
    QLabel* titleLabel = nullptr;
    QWidget* fieldsArea = nullptr;
    QFormLayout* form = nullptr;
    QListWidget* findingsList = nullptr;
    std::vector<std::pair<std::string, QWidget*>> editors;
    MapObjectRef shown;
    bool applying = false;
    bool shownOnce = false;
    QTimer recheckTimer;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
};
