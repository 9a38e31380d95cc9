// AtomicFile::write as a program, for the tests that end, race or starve a writer from
// outside: atomicwrite FILE writes standard input to FILE. Prints the error and whether the
// earlier file was kept when it fails (status 1).
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "shell/atomicfile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: atomicwrite FILE < CONTENTS\n", stderr);
        return 2;
    }
    const std::string bytes{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    const AtomicFile::Result result = AtomicFile::write(argv[1], bytes);
    if (!result.ok()) {
        std::printf("%s; earlier kept: %s\n", result.error.c_str(),
                    result.earlierKept ? "yes" : "no");
        return 1;
    }
    return 0;
}
