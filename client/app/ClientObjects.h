#pragma once
// The shell's one owner of the client's long-lived objects (`client/core/LongLived.h`). Made first in
// WinMain, it makes the communication client and then the communication-server connection, whose
// queue and teams feed the client's sessions and friends; every other long-lived object is made on first
// use. Its end ends them all, last made first, before main returns and so before the system library's
// own objects (its locks, its random source) go.
class ClientObjects {
  public:
    ClientObjects();
    ~ClientObjects();
    ClientObjects(const ClientObjects&) = delete;
    ClientObjects& operator=(const ClientObjects&) = delete;
};
