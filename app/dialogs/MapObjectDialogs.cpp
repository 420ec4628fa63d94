#include "app/dialogs/MapObjectDialogs.h"

#include "editor/MapEditor.h"

MapObjectDialogs::MapObjectDialogs(QWidget* owner)
    : link(owner), monster(owner), treasure(owner), npc(owner),
      chooser(link, monster, treasure, npc, owner) {}

void MapObjectDialogs::install(MapEditor& editor) {
    editor.setObjectChooser([this, &editor](SelectedObjectCell& cell) {
        // Whatever the chooser and the dialog it opens change is one undo step.
        editor.beginObjectEdit();
        chooser.runFor(editor, cell);
        editor.endObjectEdit();
        if (link.takeDestinationRequest() && goToDestination) {
            // Another map may replace this one: not while the map screen is still inside
            // the click.
            const int col = cell.selectedX;
            const int row = cell.selectedY;
            QMetaObject::invokeMethod(
                &link, [this, col, row] { goToDestination(col, row); }, Qt::QueuedConnection);
        }
    });
}
