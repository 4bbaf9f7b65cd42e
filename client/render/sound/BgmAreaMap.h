#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct tagQN_TCB;

// The music of the places: two byte grids of BGM packages (255 none), the earth's by the origin and a layer
// of the height, and space's, a cube around the world centre.
class BgmAreaMap {
  public:
    static constexpr uint32_t kEarthRows = 431, kEarthCells = 215, kEarthLayers = 4;
    static constexpr uint32_t kEarthBytes = kEarthRows * kEarthCells * kEarthLayers;  // 370,660
    static constexpr uint32_t kSpaceCells = 100;
    static constexpr uint32_t kSpaceBytes = kSpaceCells * kSpaceCells * kSpaceCells;
    static constexpr uint8_t kNoMusic = 255;
    enum Mode : int32_t { kSpace = 0, kEarth = 1 };

    BgmAreaMap();

    // "BGM/KQMUEarthArea.bin" (mode 1 only) and "BGM/KQMUarea.bin", stored as the grids lie: 1 when the
    // whole grid was read; a short file keeps the bytes it lacks at 255 and answers 0.
    int LoadEarthAreas(const char16_t* path, int32_t mode);
    int LoadSpaceAreas(const char16_t* path);
    // The grid's package at the position (earth: origin x, y and the height's kilometre; space: units);
    // 255 outside the grid.
    void Lookup(int32_t mode, float x, float y, float z);

    std::vector<uint8_t> earth;
    std::vector<uint8_t> space;
    uint8_t last = kNoMusic;
    uint8_t playing = kNoMusic;
    int32_t enabled = 0;
};

// The watcher "WatchBGMPack" in the Sound task: the player's music each frame, by place or fixed.
void WatchBGMPack();
void WatchBgmPackFixed();
// -1 watches the places; another value plays that package (255: none) until told otherwise. 0 without the
// Sound task or its watcher.
int SetBgmWatchMode(int32_t package);
tagQN_TCB* CreateWatchBgmPackTcb();
int DeleteWatchBgmPackTcb();
