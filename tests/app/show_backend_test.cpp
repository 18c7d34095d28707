// VELMORA_BACKEND asks for the X11 show by its one name, however it is spelled around it.
#include "app/show_backend.h"

#include <gtest/gtest.h>

namespace {

struct BackendCase {
    const char* value;  // null: not set
    bool x11;
};

TEST(BackendAsksForX11, ReadsTheNameWhateverItsCaseAndTheBlanksAroundIt) {
    const BackendCase cases[] = {
        {"x11", true},
        {"X11", true},
        {" X11 ", true},
        {"\tx11\n", true},
        {"x11\r\n", true},
        {nullptr, false},
        {"", false},
        {"   ", false},
        {"wayland", false},
        {"x", false},
        {"x11x", false},
        {"x 11", false},
        {"x1l", false},
        {"xll", false},
        {"x11\x01", false},
        {"\xc2\xa0x11", false},  // a no-break space is not a blank here
    };
    for (const BackendCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        EXPECT_EQ(BackendAsksForX11(c.value), c.x11);
    }
}

}  // namespace
