/*
 * Loads pictures, sounds and songs by way of memory. loadFile reads the whole file with
 * readRegularFile and passes the bytes to one of the FromBytes functions; there readChecked lets
 * the library decode them only after FileCheck has accepted them. The library reads through a
 * PACKFILE whose callbacks walk the buffer. A fault travels up as a string, and the load functions
 * print it to stderr and return null.
 */
#include "resources/contentfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "resources/filecheck.h"
#include "resources/fileopen.h"

namespace ContentFile {
namespace {

// The reading position in a buffer that belongs to the caller, who must keep it until the PACKFILE
// is closed. `at` never passes `size`, so size - at cannot wrap.
struct Bytes {
    const uint8_t* data;
    std::size_t size;
    std::size_t at;
};

// Run by pack_fclose; frees the position, not the buffer.
int bytesClose(void* userdata) {
    delete static_cast<Bytes*>(userdata);
    return 0;
}
int bytesGetc(void* userdata) {
    Bytes* b = static_cast<Bytes*>(userdata);
    // The bytes are unsigned, so 0xff comes back as 255 and is not mistaken for EOF.
    return b->at < b->size ? b->data[b->at++] : EOF;
}
int bytesUngetc(int c, void* userdata) {
    Bytes* b = static_cast<Bytes*>(userdata);
    if (b->at == 0 || c == EOF) {
        return EOF;
    }
    // Only steps back: the buffer is const, so `c` is taken to be the byte that was read last.
    --b->at;
    return c;
}
long bytesRead(void* p, long n, void* userdata) {
    Bytes* b = static_cast<Bytes*>(userdata);
    // Tested before the cast below, which would turn -1 into a huge count.
    if (n <= 0) {
        return 0;
    }
    // Near the end the read is short: at 8 of 10 bytes, a request for 4 gives 2.
    const std::size_t count = std::min(static_cast<std::size_t>(n), b->size - b->at);
    std::memcpy(p, b->data + b->at, count);
    b->at += count;
    return static_cast<long>(count);
}
int bytesPutc(int, void*) {
    return EOF;
}
long bytesWrite(const void*, long, void*) {
    return 0;
}
int bytesSeek(void* userdata, int offset) {
    Bytes* b = static_cast<Bytes*>(userdata);
    // The offset counts forward from the current position. It is compared with what remains, so no
    // sum can overflow; landing exactly on the end is allowed.
    if (offset < 0 || static_cast<std::size_t>(offset) > b->size - b->at) {
        return -1;
    }
    b->at += static_cast<std::size_t>(offset);
    return 0;
}
int bytesEof(void* userdata) {
    const Bytes* b = static_cast<Bytes*>(userdata);
    return b->at >= b->size;
}
int bytesError(void*) {
    return 0;
}

// Filled by position, so the order must stay that of PACKFILE_VTABLE's members.
PACKFILE_VTABLE bytesTable = {bytesClose, bytesGetc, bytesUngetc, bytesRead, bytesPutc,
                              bytesWrite, bytesSeek, bytesEof,    bytesError};

void report(const char* fileName, const std::string& fault) {
    std::fprintf(stderr, "Korvash: %s: %s\n", fileName, fault.c_str());
}

} // namespace

PACKFILE* openBytes(const uint8_t* data, std::size_t size) {
    Bytes* b = new Bytes{data, size, 0};
    PACKFILE* file = pack_fopen_vtable(&bytesTable, b);
    if (!file) {
        // Without a PACKFILE nothing will call bytesClose, so the position is freed here.
        delete b;
    }
    return file;
}

// Fills `bytes` and returns true, or returns false with the reason in `fault`. An empty regular
// file succeeds with no bytes.
bool readRegularFile(const char* fileName, std::vector<uint8_t>& bytes, std::string& fault) {
    // Opened without blocking so a pipe without a writer cannot stall the game here.
    const int fd = FileOpen::readOnly(fileName);
    if (fd < 0) {
        fault = std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = false;
    // Asks about the open descriptor, not the name, so the answer holds for the very file that is
    // read below.
    if (fstat(fd, &info) != 0) {
        fault = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        fault = std::strerror(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        fault = "not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > MAX_FILE_SIZE) {
        fault = "file too large";
    } else {
        // Reached only with a size of at most MAX_FILE_SIZE, which bounds this allocation.
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t got = 0;
        // read may return less than was asked for, so it goes on from `got` until the buffer is
        // full.
        while (got < bytes.size()) {
            const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            // An interrupted read has moved nothing; without the retry it would end the loop below
            // and cut the file short.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        // A file that shrank while it was read is taken as it now stands.
        bytes.resize(got);
        ok = true;
    }
    close(fd);
    return ok;
}

namespace {

// The one way from bytes to a library object: the file's check first, its fault kept; then
// the library reads the bytes with `read`, and a refusal is put in the words of `what`.
template <typename Item, typename Read>
Item* readChecked(const uint8_t* data, std::size_t size, const FileCheck::Verdict& verdict,
                  Read read, const char* what, std::string& fault) {
    if (!verdict) {
        fault = verdict.fault;
        return nullptr;
    }
    PACKFILE* file = openBytes(data, size);
    Item* item = file ? read(file) : nullptr;
    // The item has its own memory by now, so closing the file does not affect it.
    if (file) {
        pack_fclose(file);
    }
    if (!item) {
        fault = std::string("the library could not read the ") + what;
    }
    return item;
}

} // namespace

BITMAP* pictureFromBytes(const uint8_t* data, std::size_t size, int minWidth, int minHeight,
                         std::string& fault) {
    const FileCheck::PictureVerdict verdict = FileCheck::checkPicture(data, size);
    // Only an accepted picture is measured; a refused one goes on to readChecked, which keeps the
    // check's own fault. With a minimum of 8 x 1, a picture of 4 x 32 fails on its width.
    if (verdict && (verdict.width < minWidth || verdict.height < minHeight)) {
        fault = "picture smaller than " + std::to_string(minWidth) + " x " +
                std::to_string(minHeight) + " pixels";
        return nullptr;
    }
    return readChecked<BITMAP>(
        data, size, verdict, [](PACKFILE* file) { return load_bmp_pf(file, nullptr); }, "picture",
        fault);
}

SAMPLE* sampleFromBytes(const uint8_t* data, std::size_t size, std::string& fault) {
    return readChecked<SAMPLE>(data, size, FileCheck::checkSample(data, size), load_wav_pf, "sound",
                               fault);
}

MIDI* songFromBytes(const uint8_t* data, std::size_t size, std::string& fault) {
    return readChecked<MIDI>(data, size, FileCheck::checkSong(data, size), load_midi_pf, "song",
                             fault);
}

namespace {

// `fromBytes` must return null only with `fault` set, as that text is all the report says. The
// bytes are gone when this returns, so the item must not point into them.
template <typename Item, typename FromBytes>
Item* loadFile(const char* fileName, FromBytes fromBytes) {
    std::vector<uint8_t> bytes;
    std::string fault;
    Item* item = nullptr;
    if (readRegularFile(fileName, bytes, fault)) {
        item = fromBytes(bytes, fault);
    }
    if (!item) {
        report(fileName, fault);
    }
    return item;
}

} // namespace

BITMAP* loadPicture(const char* fileName, int minWidth, int minHeight) {
    // Capturing by reference is enough, since loadFile calls the lambda before it returns.
    return loadFile<BITMAP>(fileName, [&](const std::vector<uint8_t>& bytes, std::string& fault) {
        return pictureFromBytes(bytes.data(), bytes.size(), minWidth, minHeight, fault);
    });
}

SAMPLE* loadSample(const char* fileName) {
    return loadFile<SAMPLE>(fileName, [](const std::vector<uint8_t>& bytes, std::string& fault) {
        return sampleFromBytes(bytes.data(), bytes.size(), fault);
    });
}

MIDI* loadSong(const char* fileName) {
    return loadFile<MIDI>(fileName, [](const std::vector<uint8_t>& bytes, std::string& fault) {
        return songFromBytes(bytes.data(), bytes.size(), fault);
    });
}

} // namespace ContentFile
