// Where scripts/bench.sh put the photos it made for this run.
#pragma once

#include <cstdlib>
#include <string>

inline std::string BenchPhoto(const char* name) {
    const char* dir = std::getenv("VELMORA_BENCH_PHOTOS");
    return std::string(dir ? dir : ".") + "/" + name;
}
