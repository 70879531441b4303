// What the system's own libraries are told through the environment while
// SDL opens the display, and only then: the variables it adds are taken
// out again when it goes, so programs started later (the browser opener)
// never inherit them. A variable the user set is left as it is. Filled by
// the platform's folder (x11/ on Linux; nothing on Windows).
#pragma once

#include <string>
#include <vector>

class DisplayOpeningEnvironment {
public:
    DisplayOpeningEnvironment();
    ~DisplayOpeningEnvironment();
    DisplayOpeningEnvironment(const DisplayOpeningEnvironment&) = delete;
    DisplayOpeningEnvironment& operator=(const DisplayOpeningEnvironment&) = delete;

    // The names of the variables it added.
    const std::vector<std::string>& Added() const { return added_; }

private:
    std::vector<std::string> added_;
};
