/*
 * Counts live shapes in objectCount; the base record methods read and write nothing and return 0
 * for a bare shape.
 */
#include "engine/shapes/NYM_Shape.h"

int NYM_Shape::objectCount = 0;

NYM_Shape::NYM_Shape() {
    ++objectCount;
}

NYM_Shape::~NYM_Shape() {
    --objectCount;
}

int NYM_Shape::serialize(RecordSink&) {
    return 0;
}

int NYM_Shape::deserialize(RecordSource&) {
    return 0;
}

int NYM_Shape::serializeC(RecordSink&) {
    return 0;
}

int NYM_Shape::deserializeC(RecordSource&) {
    return 0;
}

int NYM_Shape::serializedSize() {
    return 0;
}
