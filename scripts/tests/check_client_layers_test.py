"""The layer check's rule for the client's own folders, on planted sources."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import check_layers  # noqa: E402


def failures(path, *includes):
    text = "#pragma once\n\n" + "".join(f'#include "{included}"\n' for included in includes)
    return check_layers.client_include_failures(pathlib.PurePosixPath(path), text)


class ClientLayers(unittest.TestCase):
    def test_an_include_that_goes_up_fails_with_its_file_and_line(self):
        cases = [
            ("client/session/Planted.cpp", "client/itemwindows/TradeWindow.h", "itemwindows (UI)"),
            ("client/render/Planted.cpp", "client/app/SceneGame.h", "app (shell)"),
            ("client/xm/Planted.h", "client/model/ModelSet.h", "model (assets and models)"),
            ("client/gamewindow/Planted.cpp", "client/itemwindows/TradeWindow.h", "itemwindows (UI)"),
        ]
        for path, included, named in cases:
            with self.subTest(path=path, included=included):
                found = failures(path, "client/core/GameState.h", included)
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(f"{path}:4 -> {included}"), found[0])
                self.assertIn(named, found[0])

    def test_includes_down_within_the_folder_and_of_earlier_neighbours_pass(self):
        cases = [
            ("client/session/Planted.cpp", ["client/session/ClientSession.h", "client/playerdata/ItemQueries.h",
                                            "client/core/ClientHub.h", "qn/task/QnTask.h"]),
            ("client/model/pool/Planted.cpp", ["client/xm/XmRoot.h", "client/model/ModelBase.h"]),
            ("client/render/Planted.cpp", ["client/world/AreaTable.h", "client/player/PlayerObject.h"]),
            ("client/app/Planted.cpp", ["client/scenes/Rotations.h", "client/hud/HudMessages.h"]),
        ]
        for path, includes in cases:
            with self.subTest(path=path):
                self.assertEqual(failures(path, *includes), [])

    def test_a_folder_without_a_layer_fails(self):
        self.assertIn("client/newarea has no place", failures("client/newarea/Planted.cpp")[0])
        found = failures("client/app/Planted.cpp", "client/newarea/Thing.h")
        self.assertTrue(found[0].startswith("client/app/Planted.cpp:3 -> client/newarea/Thing.h"), found)


if __name__ == "__main__":
    unittest.main()
