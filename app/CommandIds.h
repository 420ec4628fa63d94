#pragma once

// The command ids of the menu, toolbar, accelerators and view, as the editor numbers them.
namespace CommandIds {

constexpr int openTileSetBrowser = 32772;
constexpr int createNewMap = 32773;
constexpr int openMapFile = 32775;
constexpr int saveMap = 32777;
constexpr int runWalkGrid = 32779;
constexpr int toggleGrid = 32780;
constexpr int toggleImpassables = 32781;
constexpr int fillMap = 32782;
constexpr int undo = 32783;
constexpr int redo = 32784;
constexpr int categoryBuildings = 32787;
constexpr int categoryCaves = 32789;
constexpr int categoryFloors = 32790;
constexpr int categoryGround = 32791;
constexpr int categoryHouses = 32792;
constexpr int categoryMisc = 32793;
constexpr int categoryObjects = 32794;
constexpr int categoryRuins = 32795;
constexpr int categoryTrees = 32796;
constexpr int openMapGame = 57601;
constexpr int saveShortcut = 57603;
constexpr int copy = 57634;
constexpr int cut = 57635;
constexpr int paste = 57637;
constexpr int appExit = 57665;

// The desktop file and edit commands beside the toolbar's own.
constexpr int saveAs = 57604;
constexpr int firstRecentMap = 57616;
constexpr int lastRecentMap = 57619;

// Commands the original program did not have.
constexpr int exportImage = 33001;
constexpr int preferences = 33002;

// Commands the view answers.
constexpr int openMapTiles = 1000;
constexpr int refreshImpassables = 1007;

} // namespace CommandIds
