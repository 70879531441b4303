#include "app/windows/standard_stream_buffers.h"

#include "app/windows/utf16.h"

#include <algorithm>
#include <string>

namespace app::windows {

namespace {

// Enough to hold a few lines; a console write of more is split.
constexpr std::size_t kPendingLimit = 4096;
constexpr DWORD kConsoleChunk = 8192;
// Ctrl+Z, which a console user types at the start of a line to end input.
constexpr wchar_t kConsoleEndOfInput = 0x1A;

bool Usable(HANDLE handle)
{
    return handle && handle != INVALID_HANDLE_VALUE;
}

bool WriteConsoleAll(HANDLE console, std::wstring_view text)
{
    while (!text.empty()) {
        DWORD count = static_cast<DWORD>(std::min<std::size_t>(text.size(), kConsoleChunk));
        // Keep a surrogate pair in one write.
        if (count < text.size() && text[count - 1] >= 0xD800 && text[count - 1] <= 0xDBFF)
            --count;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data(), count, &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

bool WriteFileAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!WriteFile(file, bytes.data(), count, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return Usable(handle) && GetConsoleMode(handle, &mode);
}

StandardOutputBuffer::StandardOutputBuffer(HANDLE handle) : handle_(handle), console_(IsConsole(handle)) {}

StandardOutputBuffer::~StandardOutputBuffer()
{
    Write(true);
}

StandardOutputBuffer::int_type StandardOutputBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return good_ ? c : traits_type::eof();
}

std::streamsize StandardOutputBuffer::xsputn(const char* s, std::streamsize n)
{
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.size() >= kPendingLimit)
        Write(false);
    return good_ ? n : 0;
}

int StandardOutputBuffer::sync()
{
    Write(false);
    return good_ ? 0 : -1;
}

void StandardOutputBuffer::Write(bool everything)
{
    if (!Usable(handle_) || !good_) {
        pending_.clear();
        return;
    }
    if (!console_) {
        good_ = WriteFileAll(handle_, pending_);
        pending_.clear();
        return;
    }
    const std::size_t whole = everything ? pending_.size() : WholeCharactersPrefix(pending_);
    good_ = WriteConsoleAll(handle_, Utf8ToUtf16(std::string_view(pending_).substr(0, whole)));
    pending_.erase(0, whole);
}

StandardInput::StandardInput(HANDLE handle, unsigned codePage)
    : handle_(handle), console_(IsConsole(handle)), codePage_(codePage)
{
}

std::size_t StandardInput::Read(char* buffer, std::size_t size)
{
    if (taken_ == buffer_.size() && !Fill())
        return 0;
    const std::size_t count = std::min(size, buffer_.size() - taken_);
    std::copy_n(buffer_.data() + taken_, count, buffer);
    taken_ += count;
    return count;
}

namespace {

// The reason in the C library's words on Linux, as the command line's
// messages give it there, for a read that failed with `error`.
std::string ReadFailure(DWORD error)
{
    switch (error) {
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_FUNCTION:  // a handle that cannot be read at all
        return "cannot read standard input: Bad file descriptor";
    case ERROR_ACCESS_DENIED:
        return "cannot read standard input: Permission denied";
    default:
        return "cannot read standard input: Windows error " + std::to_string(error);
    }
}

}  // namespace

bool StandardInput::Fill()
{
    buffer_.clear();
    taken_ = 0;
    if (!Usable(handle_))
        throw ReadError(ReadFailure(ERROR_INVALID_HANDLE));
    while (buffer_.empty() && !ended_) {
        if (console_) {
            wchar_t chunk[4096];
            DWORD read = 0;
            if (!ReadConsoleW(handle_, chunk, 4096, &read, nullptr))
                throw ReadError(ReadFailure(GetLastError()));
            std::wstring_view text(chunk, read);
            if (const auto end = text.find(kConsoleEndOfInput); end != std::wstring_view::npos) {
                text = text.substr(0, end);
                ended_ = true;
            }
            ended_ = ended_ || read == 0;
            // A surrogate pair split between two reads is not kept together;
            // a console hands whole lines, so that takes a line of 4096 units.
            buffer_ = Utf16ToUtf8(text);
        } else if (!decoded_) {
            decoded_ = true;
            while (buffer_.size() < kDecodedBytes && ReadBytes(kDecodedBytes - buffer_.size())) {
            }
            buffer_ = InputAsUtf8(buffer_, ended_, codePage_);
        } else {
            ReadBytes(65536);
        }
    }
    if (buffer_.empty())
        ended_ = true;
    return !buffer_.empty();
}

bool StandardInput::ReadBytes(std::size_t size)
{
    char chunk[65536];
    DWORD read = 0;
    if (!ReadFile(handle_, chunk, static_cast<DWORD>(std::min(size, sizeof chunk)), &read, nullptr)) {
        // A pipe whose writer closed: the end.
        if (GetLastError() != ERROR_BROKEN_PIPE)
            throw ReadError(ReadFailure(GetLastError()));
        read = 0;
    }
    ended_ = read == 0;
    buffer_.append(chunk, read);
    return !ended_;
}

}  // namespace app::windows
