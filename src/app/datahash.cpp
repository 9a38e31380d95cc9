#include <vector>

#include "app/replay.h"
#include "resources/contentfile.h"

namespace Replay {

void Fnv1a::add(std::string_view bytes) {
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
}

// Shifting fixes the byte order on every machine: 0x01020304 is fed as 04 03 02 01.
void Fnv1a::addInt(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits & 0xff), static_cast<char>(bits >> 8 & 0xff),
                           static_cast<char>(bits >> 16 & 0xff),
                           static_cast<char>(bits >> 24 & 0xff)};
    add(std::string_view(bytes, 4));
}

uint64_t hashDataFiles(const std::vector<std::string>& files) {
    Fnv1a hash;
    for (const std::string& file : files) {
        hash.add(file);
        hash.add(std::string_view("\0", 1));
        // Read as the game's content is: a regular file within the content size limit, so a
        // FIFO or a device in the data folder neither blocks nor grows without end here.
        std::vector<uint8_t> bytes;
        std::string fault;
        if (!ContentFile::readRegularFile(file.c_str(), bytes, fault)) {
            hash.add("absent");
            continue;
        }
        hash.addInt(static_cast<int32_t>(bytes.size()));
        hash.add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return hash.value();
}

} // namespace Replay
