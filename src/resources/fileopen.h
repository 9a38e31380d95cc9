#pragma once

// Opening a content file for reading, the one place where the systems' open() differ.
namespace FileOpen {

// A read-only descriptor for read(), fstat() and close(), or -1 with errno set. The name is
// UTF-8. Bytes come through untranslated (Windows would otherwise turn CR LF into LF and
// stop at a Ctrl+Z); a FIFO without a writer does not block (Linux); the descriptor is not
// handed to programs the game starts.
int readOnly(const char* fileName);

// Makes reads from a descriptor of readOnly() wait for data again, as a reader of a pipe or
// a FIFO wants once the open has not blocked (Linux; nothing to do on Windows).
void blockOnRead(int fd);

} // namespace FileOpen
