// Fresh anonymous pages, as a new process gets them: the first touch of each is paid again.
#pragma once

#include <cstddef>

unsigned char* FreshPages(std::size_t bytes);
void ReleasePages(unsigned char* pages, std::size_t bytes);
