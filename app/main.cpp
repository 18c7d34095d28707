#include "app/saver_app.h"
#include "res/program_resources.h"

// The one application object, constructed before the framework starts.
CSaverApp theApp;

int main(int argc, char** argv) {
    UseProgramResources(VelmoraResources());
    return AfxWinMain(argc, argv);
}
