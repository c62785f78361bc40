#include "tests/support/PrivateDisplay.h"

#include <chrono>
#include <cstdlib>
#include <unistd.h>

PrivateDisplay::PrivateDisplay(int width, int height)
{
    const std::string xvfb = "/usr/bin/Xvfb";
    if (::access(xvfb.c_str(), X_OK) != 0)
        return;
    // With -displayfd the server picks a free display number and writes it
    // to the descriptor once it listens.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    if (!server_.Start({xvfb, "-displayfd", "1", "-screen", "0", screen, "-dpi", "96",
                        "-nolisten", "tcp"}))
        return;
    std::string line;
    if (server_.ReadLine(line, std::chrono::minutes(1)) && !line.empty() &&
        line.find_first_not_of("0123456789") == std::string::npos)
        name_ = ":" + line;
    else
        server_.Stop();
}
