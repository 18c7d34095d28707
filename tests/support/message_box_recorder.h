// Tests link this in place of the real message boxes: each box's text is recorded instead, with
// the thread that showed it.
#pragma once

#include <string>
#include <thread>
#include <vector>

std::vector<std::string>& RecordedMessageBoxes();
// The thread of each recorded box, in the same order.
std::vector<std::thread::id>& RecordedMessageBoxThreads();
