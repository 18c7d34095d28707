/*
 * Walks the arguments after the program name and passes each to the caller's ParseParam.
 */
#include "platform/command_line_info.h"

void SplitCommandLine(int argc, char** argv, CCommandLineInfo& info) {
    for (int i = 1; i < argc; ++i) {
        const char* param = argv[i];
        const bool flag = param[0] == '/' || param[0] == '-';
        // A lone "-" arrives as a flag with empty text.
        info.ParseParam(flag ? param + 1 : param, flag, i + 1 == argc);
    }
}
