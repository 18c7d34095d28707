// Tests link this in place of the real message boxes: each box's text is recorded instead.
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& RecordedMessageBoxes();
