// The standard handles: output as C++ stream buffers, input as the command
// line's byte source. A console is written with
// WriteConsoleW and read with ReadConsoleW, so Chinese shows and arrives
// whole whatever the console's code page; a pipe or a file gets the UTF-8
// bytes as they are (no line-break translation, as on Linux), and gives
// them as they are when they are UTF-8, else read in a code page
// (input_decoding.h).
#pragma once

#include "app/byte_source.h"
#include "app/windows/input_decoding.h"

#include <windows.h>

#include <streambuf>
#include <string>

namespace app::windows {

// Whether `handle` is a console (its mode can be read).
bool IsConsole(HANDLE handle);

class StandardOutputBuffer : public std::streambuf {
public:
    // `handle` may be null or invalid (no standard output): what is written
    // is dropped.
    explicit StandardOutputBuffer(HANDLE handle);
    ~StandardOutputBuffer() override;
    StandardOutputBuffer(const StandardOutputBuffer&) = delete;
    StandardOutputBuffer& operator=(const StandardOutputBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Writes what is pending; on a console a character whose bytes have not
    // all come yet waits for the rest unless `everything`.
    void Write(bool everything);

    HANDLE handle_;
    bool console_;
    bool good_ = true;  // false once a write failed (a closed pipe)
    std::string pending_;
};

// Standard input for the command line (app/byte_source.h). A read that
// fails, or no standard input at all, throws ReadError naming "standard
// input" with the reason in the words the C library uses on Linux ("Bad
// file descriptor"), so both systems report it alike.
//
// From a pipe or a file the first kDecodedBytes are read at once and
// taken as UTF-8 or as text in `codePage` (InputAsUtf8); what follows
// them, past anything the command line reads, comes as it is.
class StandardInput final : public ByteSource {
public:
    static constexpr std::size_t kDecodedBytes = 65536;

    explicit StandardInput(HANDLE handle, unsigned codePage = StandardInputCodePage());

    std::size_t Read(char* buffer, std::size_t size) override;

private:
    // Fills buffer_ with the next bytes; false at the end.
    bool Fill();

    // Reads up to `size` bytes of the pipe or file onto buffer_; false at
    // its end.
    bool ReadBytes(std::size_t size);

    HANDLE handle_;
    bool console_;
    unsigned codePage_;
    bool decoded_ = false;  // the first bytes have been read and decoded
    bool ended_ = false;
    std::string buffer_;
    std::size_t taken_ = 0;  // bytes of buffer_ already read
};

}  // namespace app::windows
