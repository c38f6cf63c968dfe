#pragma once
// What a run of the game drew, quad by quad, frame by frame, with the textures the quads use:
// recorded from the program's GL calls (QuadRecorder) and drawn again by the yardstick
// (QuadYardstick). Positions are the drawing surface's own (y down, the surface's top-left
// corner at 0, 0), after the model-view transformation GL would apply.
#include <cstdint>
#include <string>
#include <vector>

struct DrawnQuads {
    struct Texture {
        std::uint32_t name = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::uint32_t format = 0;
        bool mipmapped = false;
        std::int32_t minFilter = 0;
        std::int32_t magFilter = 0;
        std::int32_t wrapS = 0;
        std::int32_t wrapT = 0;
        std::vector<std::uint8_t> pixels;
    };
    struct Quad {
        // 0: untextured.
        std::uint32_t texture = 0;
        std::uint8_t colour[4] = {255, 255, 255, 255};
        // Corners in drawing order: position x, y and texture coordinates s, t.
        float corners[4][4] = {};
    };
    std::int32_t surfaceWidth = 0;
    std::int32_t surfaceHeight = 0;
    std::vector<Texture> textures;
    std::vector<std::vector<Quad>> frames;

    std::size_t QuadCount() const;
    bool Save(const std::string& path) const;
    bool Load(const std::string& path);
};
