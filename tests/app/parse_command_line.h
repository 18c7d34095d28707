// The command line as the program receives it, split into its parameters: "velmora" and args.
#pragma once

#include <string>
#include <vector>

#include "app/saver_command_line_info.h"

inline CSaverCommandLineInfo Parse(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("velmora")};
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    CSaverCommandLineInfo info;
    SplitCommandLine(static_cast<int>(argv.size()), argv.data(), info);
    return info;
}
