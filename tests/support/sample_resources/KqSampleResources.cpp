// Writes the sample resource set into the folder named on the command line (the program's folder when
// the build runs it).
#include <cstdio>

#include "tests/support/SampleResources.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kq_sample_resources FOLDER\n");
        return 2;
    }
    if (!testsupport::WriteSampleResources(argv[1])) {
        std::fprintf(stderr, "kq_sample_resources: cannot write the set under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
