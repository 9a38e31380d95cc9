#pragma once

#include <cstdio>
#include <string>

// Everything written so far to `file` (a std::tmpfile() standing in for a stream the code
// under test writes to), read from its start.
inline std::string fileText(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string all;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        all += static_cast<char>(c);
    }
    return all;
}
