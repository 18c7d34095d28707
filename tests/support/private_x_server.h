// An Xvfb on a free display for the rest of the test process's life (it is told to end when
// the process does); DISPLAY names it once it runs.
#pragma once

#include <string>

#include <sys/types.h>

class PrivateXServer {
public:
    PrivateXServer();
    bool Started() const { return !m_display.empty(); }

private:
    pid_t m_pid = -1;
    std::string m_display;
};
