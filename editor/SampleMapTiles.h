#pragma once

// The demo tree's tile sets and band pieces every sample map is painted with.
namespace sampletiles {

constexpr int kRoadSet = 4;
constexpr int kTrailSet = 5;
constexpr int kBushSet = 18;
constexpr int kTreeSet = 19;
constexpr int kTreeShapes = 24;
constexpr int kBushShapes = 8;
// Band pieces (roads, trails, streams) by the edges they leave through.
constexpr int kBandAlongP = 1; // north-west to south-east
constexpr int kBandAlongQ = 0; // south-west to north-east
constexpr int kBandCrossing = 2;

} // namespace sampletiles
