#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "fuzz/FuzzTarget.h"

// Runs the target over every seed (a crash or sanitizer report fails the run), or with
// --write-seeds <folder> writes the seeds there as a libFuzzer corpus.
int main(int argc, char** argv) {
    const std::vector<std::string> seeds = KqFuzzSeeds();
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream(std::string(argv[2]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
        }
        return 0;
    }
    for (const std::string& seed : seeds) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    }
    std::printf("%zu seeds replayed\n", seeds.size());
    return 0;
}
