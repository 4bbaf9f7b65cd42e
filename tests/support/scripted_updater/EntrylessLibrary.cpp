// A library that loads but exports no GetObjects, for the start program's tests.
extern "C" int KqEntrylessLibraryVersion() { return 1; }
