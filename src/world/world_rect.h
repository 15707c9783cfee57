#pragma once
// A world rectangle as the world keeps every four-value area: min y, min x, max y, max x.

namespace tessera {

struct WorldRect {
    float minY = 0.0f;
    float minX = 0.0f;
    float maxY = 0.0f;
    float maxX = 0.0f;

    bool IsEmpty() const { return !(maxX > minX && maxY > minY); }
    bool Contains(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
    bool Meets(const WorldRect& other) const {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
};

}  // namespace tessera
