#pragma once

#include <allegro.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Loading of the game's pictures, sound effects and songs. The file is read whole, checked
// (see FileCheck) and only then handed to the library's loader, from memory, so the library
// reads exactly the bytes that were checked. Every failure gives null, like the library's
// own loaders, and writes one line to stderr saying why.
namespace ContentFile {

// Largest content file read, in bytes; a picture of 8192 x 8192 pixels at 8 bits fits.
inline constexpr std::size_t MAX_FILE_SIZE = 64u << 20;

// Reads a regular file of at most MAX_FILE_SIZE bytes. On failure returns false with the
// reason in `fault` (a directory, a pipe or a device is not read at all).
bool readRegularFile(const char* fileName, std::vector<uint8_t>& bytes, std::string& fault);

// A picture at least minWidth x minHeight pixels large (a sheet of N frames side by side
// needs N columns), converted to the current colour depth.
BITMAP* loadPicture(const char* fileName, int minWidth = 1, int minHeight = 1);
SAMPLE* loadSample(const char* fileName);
MIDI* loadSong(const char* fileName);

// The same from bytes already in memory; `fault` says why the result is null.
BITMAP* pictureFromBytes(const uint8_t* data, std::size_t size, int minWidth, int minHeight,
                         std::string& fault);
SAMPLE* sampleFromBytes(const uint8_t* data, std::size_t size, std::string& fault);
MIDI* songFromBytes(const uint8_t* data, std::size_t size, std::string& fault);

// A read-only PACKFILE over the given bytes, which must outlive it; close with pack_fclose.
PACKFILE* openBytes(const uint8_t* data, std::size_t size);

} // namespace ContentFile
