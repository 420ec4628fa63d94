#pragma once

#include <memory>
#include <string>
#include <vector>

class NYM_PicTable;
class NYM_Shape;
class OpenFileCache;

// Holds one picture table per numbered slot and loads, unloads and converts them on
// request. The manager owns every table it loaded and the shapes in them.
class NYM_ShapeTabManager {
public:
    // `slotCount` slots, reading their files through `cache`.
    NYM_ShapeTabManager(int slotCount, OpenFileCache* cache);
    NYM_ShapeTabManager(const NYM_ShapeTabManager&) = delete;
    NYM_ShapeTabManager& operator=(const NYM_ShapeTabManager&) = delete;
    virtual ~NYM_ShapeTabManager();

    // Loads the slot's table: 1 loaded, -1 already loaded, 0 when its file is missing.
    virtual int loadSlot(int index) = 0;

    int getSlotCount() const { return static_cast<int>(slotList.size()); }
    // Ignored for indices out of range.
    void setTableName(int index, const char* name);
    const std::string& getTableName(int index) const;
    // Whether the slot's file exists; checked once, then remembered.
    bool tableExists(int index);
    // The slot's table, loading it first; null when its file does not exist.
    NYM_PicTable* getTable(int index);
    // A shape of the slot's table, or null.
    NYM_Shape* getShape(int index, int shapeIndex);
    // Whether the slot holds a table now (without loading it).
    bool isLoaded(int index) const;

    void setResident(int index, bool resident);
    void setConvertAfterLoad(int index, bool convert);
    void requestLoad(int index);
    void requestUnload(int index);
    // Asks every slot that is not resident to unload.
    void requestUnloadAll();
    // Carries out the requests, in slot order: unloads first, else loads (converting the
    // table when the slot asks for it).
    void processRequests();
    // Converts every shape below 255 rows of the slot's table to the run form.
    void convertTable(int index);

protected:
    struct Slot {
        std::string name;
        std::unique_ptr<NYM_PicTable> table;
        bool resident = false;
        bool unloadRequested = false;
        bool loadRequested = false;
        bool convertAfterLoad = false;
        bool exists = false;
        bool existenceTested = false;
    };

    bool inRange(int index) const { return index >= 0 && index < getSlotCount(); }

    std::vector<Slot> slotList;
    OpenFileCache* cache;
};
