#include "platform/text/ansi_char.h"

using namespace ansi_tables;

char32_t BmpCodePointOfFourBytes(std::uint32_t index)
{
    // From the last run that starts at or before the index's block, on to
    // the last that starts at or before the index.
    std::size_t run = kRunOfIndexBlock[index / kIndexBlock];
    while (run + 1 < kFourByteRunCount && kFourByteRuns[run + 1].firstIndex <= index)
        ++run;
    const FourByteRun& r = kFourByteRuns[run];
    if (index - r.firstIndex >= r.count)
        return 0;
    return r.firstCodePoint + (index - r.firstIndex);
}

std::uint32_t FourByteIndexOfBmp(char32_t cp)
{
    // The same walk in code point order. Every BMP scalar value above ASCII
    // has a form, so the run found holds `cp`.
    std::size_t at = kRunsByCodePointOfBlock[cp / kCodePointBlock];
    while (at + 1 < kFourByteRunCount && kFourByteRuns[kRunsByCodePoint[at + 1]].firstCodePoint <= cp)
        ++at;
    const FourByteRun& r = kFourByteRuns[kRunsByCodePoint[at]];
    return r.firstIndex + (cp - r.firstCodePoint);
}
