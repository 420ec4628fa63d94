/*
 * Adapts the listener interface to a set of optional callbacks for windows that follow only a few
 * events. Construction registers with the document and destruction unregisters, so the
 * subscription must not outlive the document it holds by reference. Each override forwards its
 * arguments to the matching callback, and an unset callback turns that event into a no-op.
 * Callbacks can be assigned after construction and take effect from the next delivery.
 */
#pragma once

#include "editor/MapDocument.h"
#include "editor/MapDocumentListener.h"

#include <functional>

// A listener made of callbacks, for windows that follow a few of the document's events; it
// stops listening when destroyed.
class MapDocumentSubscription : public MapDocumentListener {
public:
    explicit MapDocumentSubscription(MapDocument& document) : document(document) {
        document.addListener(this);
    }
    // Unregistering here keeps the document from calling into a destroyed object.
    ~MapDocumentSubscription() override { document.removeListener(this); }
    // A copy would hold the same document, yet it would never have been added as a listener.
    MapDocumentSubscription(const MapDocumentSubscription&) = delete;
    MapDocumentSubscription& operator=(const MapDocumentSubscription&) = delete;

    std::function<void(int, const GridArea&)> onTilesChanged;
    std::function<void()> onWalkCodesChanged;
    std::function<void()> onObjectsChanged;
    std::function<void()> onContentChanged;
    std::function<void()> onCurrentTileChanged;
    std::function<void(int)> onCurrentLayerChanged;
    std::function<void()> onViewSwitchesChanged;
    std::function<void()> onHistoryChanged;
    std::function<void(bool)> onModifiedChanged;
    std::function<void()> onMapReplaced;

    void tilesChanged(int layer, const GridArea& area) override { call(onTilesChanged, layer, area); }
    void walkCodesChanged() override { call(onWalkCodesChanged); }
    void objectsChanged() override { call(onObjectsChanged); }
    void contentChanged() override { call(onContentChanged); }
    void currentTileChanged() override { call(onCurrentTileChanged); }
    void currentLayerChanged(int layer) override { call(onCurrentLayerChanged, layer); }
    void viewSwitchesChanged() override { call(onViewSwitchesChanged); }
    void historyChanged() override { call(onHistoryChanged); }
    void modifiedChanged(bool modified) override { call(onModifiedChanged, modified); }
    void mapReplaced() override { call(onMapReplaced); }

private:
    template <typename Callback, typename... Args>
    static void call(const Callback& callback, Args&&... args) {
        // Invoking an empty std::function throws bad_function_call, so unset callbacks are
        // skipped.
        if (callback)
            callback(std::forward<Args>(args)...);
    }

    MapDocument& document;
};
