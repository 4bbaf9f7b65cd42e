#pragma once

// The towns' area actions (phase 1 entering, 2 leaving; the area left, the area entered, a value): the
// town part of the area entered with its drawing, the city-name title, the mining block grid.
int TownAreaChangeHandler(int phase, int fromArea, int toArea, int value);
int LoadCityNameList(int phase, int fromArea, int toArea, int value);
int LoadMineBlockGrid(int phase, int fromArea, int toArea, int value);
