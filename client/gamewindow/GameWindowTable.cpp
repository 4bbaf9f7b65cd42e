/*
 * Builds the table that pairs 88 window ids with the functions that make their windows, once, on
 * the first call of GameWindowTable. MakeTable gives a row the plain factory first and then
 * overwrites it for the ids that have a class of their own here. The caller gets a mutable
 * reference to the one static table, so a factory put into a row later stays there for later
 * callers.
 */
#include "client/gamewindow/GameWindowTable.h"

#include "client/gamewindow/MapViewWindow.h"
#include "client/gamewindow/NotificationWindow.h"
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/gamewindow/RadarWindow.h"

namespace {

// The id is ignored: a class made this way takes no argument, so it suits a class that serves a
// single id.
template <class W>
std::unique_ptr<GameWindow> Make(std::int32_t) {
    return std::make_unique<W>();
}

// One class serves a range of ids, so the window has to be told which one it is.
std::unique_ptr<GameWindow> MakeMapView(std::int32_t id) { return std::make_unique<MapViewWindow>(id); }

// Row i of the table is kIds[i].
constexpr std::array<std::int32_t, kGameWindowCount> kIds = {
    245, 246, 247, 249, 303, 250, 304, 259, 253, 254, 211, 210, 265, 243, 242, 271, 269, 270,
    244, 274, 276, 275, 282, 281, 280, 279, 201, 202, 203, 204, 205, 206, 207, 208, 209, 213,
    214, 307, 219, 212, 200, 266, 268, 267, 273, 215, 284, 285, 286, 306, 255, 308, 226, 227,
    228, 290, 289, 272, 283, 287, 288, 248, 230, 231, 232, 291, 292, 294, 293, 295, 296, 297,
    217, 216, 298, 299, 222, 223, 224, 257, 258, 260, 262, 261, 264, 263, 277, 278};

std::array<GameWindowRow, kGameWindowCount> MakeTable() {
    std::array<GameWindowRow, kGameWindowCount> rows{};
    for (std::size_t i = 0; i < kIds.size(); ++i) {
        rows[i] = {kIds[i], MakePlainGameWindow};
        if (kIds[i] == RadarWindow::kId) rows[i].factory = Make<RadarWindow>;
        if (kIds[i] == NotificationWindow::kId) rows[i].factory = Make<NotificationWindow>;
        if (kIds[i] == PlayerActionConfirmWindow::kWindowId)
            rows[i].factory = Make<PlayerActionConfirmWindow>;
        // Both ends of the range belong to the map view.
        if (kIds[i] >= MapViewWindow::kFirstId && kIds[i] <= MapViewWindow::kLastId)
            rows[i].factory = MakeMapView;
    }
    return rows;
}

}  // namespace

std::array<GameWindowRow, kGameWindowCount>& GameWindowTable() {
    static std::array<GameWindowRow, kGameWindowCount> table = MakeTable();
    return table;
}

std::unique_ptr<GameWindow> MakePlainGameWindow(std::int32_t id) { return std::make_unique<GameWindow>(id); }
