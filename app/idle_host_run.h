// velmora --idle: the idle host's run, from its guard to SIGTERM or the end of the session.
#pragma once

#include "app/idle_host_options.h"

class CWinApp;

// The exit status: 0 once ended, or when another idle host of the user's runs; 2 when the
// desktop does not tell when the user is away.
int RunIdleHost(CWinApp& app, const IdleHostOptions& options);
