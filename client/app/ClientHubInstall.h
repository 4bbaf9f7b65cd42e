#pragma once

// Installs the managers of the client's upper layers in their ports of the client hub, for the whole
// program's life. The program does this before anything runs; so does every client test program.
void InstallClientHub();
