#include "app/open_for_reading.h"

namespace app {

std::FILE* OpenForReading(const std::string& utf8Path) { return std::fopen(utf8Path.c_str(), "rb"); }

}  // namespace app
