// The environment Xlib reads while the display opens: its Compose table
// kept in an owner-only folder of the program's cache, for that moment only.
#include "platform/backend_sdl/display_opening_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::optional<std::string> Get(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

// A scratch folder, with the variables the seam reads set by each case and
// put back afterwards.
class DisplayOpeningEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/display-opening-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            Put(kNames[i], saved_[i]);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    void Set(const std::optional<std::string>& cacheHome, const std::optional<std::string>& home,
             const std::optional<std::string>& composeCache)
    {
        Put("XDG_CACHE_HOME", cacheHome);
        Put("HOME", home);
        Put("XCOMPOSECACHE", composeCache);
    }
    static mode_t ModeOf(const std::string& path)
    {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
    }

    static constexpr const char* kNames[] = {"XDG_CACHE_HOME", "HOME", "XCOMPOSECACHE"};
    std::optional<std::string> saved_[3] = {Get(kNames[0]), Get(kNames[1]), Get(kNames[2])};
    std::string root_;
};

TEST_F(DisplayOpeningEnvironmentTest, PointsXlibAtAnOwnerOnlyFolderWhileItLivesAndTakesItBack)
{
    const struct {
        const char* what;
        std::optional<std::string> cacheHome, home;
        std::string folder;  // under root_
    } cases[] = {
        {"the cache home, made", "/cache", "/home", "/cache/cipherlet/compose"},
        {"the home's .cache", std::nullopt, "/home", "/home/.cache/cipherlet/compose"},
        {"a relative cache home is not taken", "relative", "/home", "/home/.cache/cipherlet/compose"},
    };
    for (const auto& c : cases) {
        auto under = [&](const std::optional<std::string>& p) {
            return p && p->front() == '/' ? std::optional<std::string>(root_ + *p) : p;
        };
        Set(under(c.cacheHome), under(c.home), std::nullopt);
        const std::string folder = root_ + c.folder;
        {
            const DisplayOpeningEnvironment environment;
            EXPECT_EQ(Get("XCOMPOSECACHE"), folder) << c.what;
            EXPECT_EQ(environment.Added(), std::vector<std::string>{"XCOMPOSECACHE"}) << c.what;
            EXPECT_TRUE(S_ISDIR(ModeOf(folder))) << c.what;
            EXPECT_EQ(ModeOf(folder) & 0777, 0700u) << c.what;
            EXPECT_EQ(ModeOf(fs::path(folder).parent_path()) & 0777, 0700u) << c.what << ": made owner-only";
        }
        EXPECT_EQ(Get("XCOMPOSECACHE"), std::nullopt) << c.what << ": not left for programs started later";
    }
}

TEST_F(DisplayOpeningEnvironmentTest, AnExistingFolderOpenToOthersIsNarrowed)
{
    const std::string folder = root_ + "/cipherlet/compose";
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0777);
    Set(root_, std::nullopt, std::nullopt);
    const DisplayOpeningEnvironment environment;
    EXPECT_EQ(Get("XCOMPOSECACHE"), folder);
    EXPECT_EQ(ModeOf(folder) & 0777, 0700u);
}

TEST_F(DisplayOpeningEnvironmentTest, NothingIsSetWithoutASafeFolderOrOverAUsersValue)
{
    // A link in the folder's place: what Xlib would map could be anyone's.
    fs::create_directories(root_ + "/linked/cipherlet");
    fs::create_directories(root_ + "/elsewhere");
    fs::create_symlink(root_ + "/elsewhere", root_ + "/linked/cipherlet/compose");
    // A file in the way of the folder.
    fs::create_directories(root_ + "/blocked");
    std::FILE* file = std::fopen((root_ + "/blocked/cipherlet").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    ::chmod((root_ + "/elsewhere").c_str(), 0755);
    const struct {
        const char* what;
        std::optional<std::string> cacheHome, home, composeCache;
    } cases[] = {
        {"the user's own value", root_ + "/new", std::nullopt, "/users/own"},
        {"the user's own empty value", root_ + "/new", std::nullopt, ""},
        {"no cache folder known", std::nullopt, std::nullopt, std::nullopt},
        {"only relative places", "cache", "home", std::nullopt},
        {"a link in the folder's place", root_ + "/linked", std::nullopt, std::nullopt},
        {"a file in the way", root_ + "/blocked", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        Set(c.cacheHome, c.home, c.composeCache);
        {
            const DisplayOpeningEnvironment environment;
            EXPECT_EQ(Get("XCOMPOSECACHE"), c.composeCache) << c.what;
            EXPECT_TRUE(environment.Added().empty()) << c.what;
        }
        EXPECT_EQ(Get("XCOMPOSECACHE"), c.composeCache) << c.what << ": left as it was";
    }
    EXPECT_FALSE(fs::exists(root_ + "/new")) << "no folder made for a user's own value";
    EXPECT_EQ(ModeOf(root_ + "/elsewhere") & 0777, 0755u) << "a link's target is not touched";
}

}  // namespace
