#include "client/world/towns/TownAreaActions.h"

// No town part, city name or mining grid is loaded yet: entering an area changes nothing of the towns.
int TownAreaChangeHandler(int /*phase*/, int /*fromArea*/, int /*toArea*/, int /*value*/) { return 0; }
int LoadCityNameList(int /*phase*/, int /*fromArea*/, int /*toArea*/, int /*value*/) { return 0; }
int LoadMineBlockGrid(int /*phase*/, int /*fromArea*/, int /*toArea*/, int /*value*/) { return 0; }
