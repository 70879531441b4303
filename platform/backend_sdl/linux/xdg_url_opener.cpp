#include "platform/backend_sdl/linux/xdg_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

bool XdgUrlOpener::Open(const std::string& address, SDL_Window*, int)
{
    ReapFinished();
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // glibc's posix_spawnp reports a program that cannot be executed as an
    // error here, so a missing xdg-open gives false.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    children_.push_back(pid);
    return true;
}

void XdgUrlOpener::ReapFinished()
{
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;  // exited, or no longer ours to wait for
    });
}
