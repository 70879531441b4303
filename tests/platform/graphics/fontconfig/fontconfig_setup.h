// Points fontconfig at a setup of its own while the object lives: only the
// given font folders, a cache of its own, and optionally a conf.d folder
// it includes when it exists. The setup's folder is removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

class FontconfigSetup {
public:
    explicit FontconfigSetup(const std::vector<std::string>& fontDirs)
        : dir_(std::filesystem::temp_directory_path() / ("cipherlet_fontconfig_" + std::to_string(getpid()) + "_" +
                                                         std::to_string(++count_)))
    {
        std::filesystem::create_directories(dir_);
        std::ofstream conf(ConfFile());
        conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
        for (const std::string& d : fontDirs)
            conf << "  <dir>" << d << "</dir>\n";
        conf << "  <include ignore_missing=\"yes\">" << (dir_ / "conf.d").string() << "</include>\n";
        conf << "  <cachedir>" << (dir_ / "cache").string() << "</cachedir>\n</fontconfig>\n";
        if (const char* old = std::getenv("FONTCONFIG_FILE"))
            old_ = old;
        setenv("FONTCONFIG_FILE", ConfFile().c_str(), 1);
    }
    ~FontconfigSetup()
    {
        if (old_)
            setenv("FONTCONFIG_FILE", old_->c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
        std::filesystem::remove_all(dir_);
    }
    FontconfigSetup(const FontconfigSetup&) = delete;
    FontconfigSetup& operator=(const FontconfigSetup&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path ConfFile() const { return dir_ / "fonts.conf"; }

private:
    static inline int count_ = 0;
    std::filesystem::path dir_;
    std::optional<std::string> old_;
};
