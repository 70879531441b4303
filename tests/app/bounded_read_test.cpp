// Reading up to a bound: what is kept, whether more was there, and that
// no more than one byte past the bound is ever taken from the source.
#include "app/bounded_read.h"
#include "tests/app/string_source.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::size_t length;  // bytes in the source
    std::size_t bound;
    std::size_t chunk;   // bytes the source hands out per read
    bool more;
};

TEST(BoundedRead, KeepsUpToTheBoundAndSaysWhetherMoreWasThere)
{
    const Case cases[] = {
        {0, 0, 1, false},      {0, 10, 4096, false},   {1, 0, 1, true},         {9, 10, 3, false},
        {10, 10, 3, false},    {11, 10, 3, true},      {100000, 10, 4096, true}, {10000, 9999, 4096, true},
        {9999, 9999, 7, false}, {5000, 4096, 4096, true}, {4097, 4096, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << ", bound " << c.bound << ", chunk " << c.chunk);
        std::string bytes(c.length, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        StringSource source(bytes, c.chunk);
        const app::BoundedRead read = app::ReadAtMost(source, c.bound);
        EXPECT_EQ(read.more, c.more);
        EXPECT_EQ(read.bytes, bytes.substr(0, c.bound));
        EXPECT_LE(source.handedOut(), c.bound + 1);
    }
}

TEST(BoundedRead, AFailingSourceIsAnErrorNotAnEnd)
{
    StringSource source("some bytes", 3, /*failAtEnd=*/true);
    EXPECT_THROW(app::ReadAtMost(source, 100), app::ReadError);
    // Past the bound the source is not read again, so its failure is not seen.
    StringSource longer("some bytes", 3, /*failAtEnd=*/true);
    EXPECT_TRUE(app::ReadAtMost(longer, 4).more);
}

}  // namespace
