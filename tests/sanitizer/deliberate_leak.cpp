// Leaks 4242 bytes on purpose, and ends with status 0: under LeakSanitizer
// the leak report alone makes the status non-zero.
#include <cstring>

namespace {

char* volatile kept = nullptr;

}  // namespace

int main()
{
    kept = new char[4242];
    std::memset(kept, 1, 4242);
    kept = nullptr;
    return 0;
}
