#include "app/saver_app.h"
#include "platform/x11/x11_window.h"
#include "res/program_resources.h"

// The one application object, constructed before the framework starts.
CSaverApp theApp;

int main(int argc, char** argv) {
    // What the framework finds through the program: its resources, and the side that makes its
    // windows inside other programs' windows.
    UseProgramResources(VelmoraResources());
    UseChildWindowSide(X11ChildWindowSide());
    return AfxWinMain(argc, argv);
}
