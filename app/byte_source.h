// Where the command line reads its text or key from. A read that fails is
// reported as such, never taken for the end of the input: a directory or a
// closed descriptor must not read as an empty text.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace app {

// A read that failed; what() names the source and the reason, as in
// "cannot read standard input: Is a directory".
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to `size` bytes into `buffer` and returns how many it read;
    // 0 only at the end. Throws ReadError when the source cannot be read.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

}  // namespace app
