// Tests link this in place of the real message boxes: each box's text is recorded instead, with
// the thread that showed it. A box a thread keeps for later (MessageBoxKeeping) is kept, as the
// real boxes are, and recorded only when it is shown.
#pragma once

#include <string>
#include <thread>
#include <vector>

std::vector<std::string>& RecordedMessageBoxes();
// The thread of each recorded box, in the same order.
std::vector<std::thread::id>& RecordedMessageBoxThreads();
