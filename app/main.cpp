#include "app/saver_app.h"

// The one application object, constructed before the framework starts.
CSaverApp theApp;

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
