// What the command line says, filled one parameter at a time by CWinApp::ParseCommandLine.
#pragma once

class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;

    // param: the parameter, a flag's leading '/' or '-' removed (param then points just past
    // it, into the parameter's own text); flag: it had one; last: it is the final parameter.
    virtual void ParseParam(const char* param, bool flag, bool last) = 0;
};

// Calls info.ParseParam for argv[1] to argv[argc - 1], in order. A parameter that begins with
// '/' or '-' is a flag, that character removed.
void SplitCommandLine(int argc, char** argv, CCommandLineInfo& info);
