// The show: the picture is loaded by the loader its extension names, the full-screen GLUT
// window opens with no pointer, the scene turns the picture's texture frame after frame, and
// the first key, mouse button or pointer move of more than 5 pixels ends the process with 1.
#include "display/saver_run.h"

#include <cstdlib>

#include <GL/glut.h>

#include "display/saver_rules.h"
#include "display/scene.h"
#include "display/texture_builder.h"
#include "image/bmp_loader.h"
#include "image/decoded_image.h"
#include "image/jpeg_loader.h"
#include "image/picture_limits.h"
#include "platform/message_box.h"
#include "platform/swap_interval.h"

POINT StartPointerPos{};

namespace {

constexpr const char* kUnknownPictureType = "JPEG,BMP以外は表示できません";
constexpr const char* kBmpLoadFailed = "BITMAP ロード失敗です";
constexpr const char* kJpegLoadFailed = "JPEG ロード失敗です";
constexpr int kInputExitStatus = 1;

void ShowMessage(const char* text) {
    MessageBoxA(nullptr, text, nullptr, MB_OK);
}

// Loads the picture into DecodedImage, or shows why not.
bool LoadPicture(PictureLoader loader, const char* path) {
    switch (loader) {
    case PictureLoader::Bmp:
        if (!LoadBmpFile(path)) {
            ShowMessage(kBmpLoadFailed);
            return false;
        }
        return true;
    case PictureLoader::Jpeg:
        if (!LoadJpegFile(path)) {
            ShowMessage(kJpegLoadFailed);
            return false;
        }
        return true;
    case PictureLoader::None:
        break;
    }
    ShowMessage(kUnknownPictureType);
    return false;
}

// The input callbacks, one for each form GLUT calls them in: every report ends the show.
void ExitOnInput(unsigned char /*key*/, int /*x*/, int /*y*/) {
    std::exit(kInputExitStatus);
}

void ExitOnInput(int /*specialKey*/, int /*x*/, int /*y*/) {
    std::exit(kInputExitStatus);
}

void ExitOnInput(int /*button*/, int /*state*/, int /*x*/, int /*y*/) {
    std::exit(kInputExitStatus);
}

// Window coordinates, compared with the screen position as they are: the window covers the
// screen from its origin.
void ExitOnMotion(int x, int y) {
    if (MotionEndsShow(StartPointerPos, x, y)) {
        std::exit(kInputExitStatus);
    }
}

}  // namespace

int RunSaver(int argc, char** argv) {
    const char* path = argv[1];
    const PictureLoader loader = LoaderForPath(path);
    if (!LoadPicture(loader, path)) {
        return 1;
    }

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // The screen's size from the start, so that no frame is drawn at another size.
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    const int window = glutCreateWindow(argv[0]);
    SyncSwapsToRefresh();
    if (!InitScene()) {
        glutDestroyWindow(window);
        ShowMessage(kOutOfMemoryMessage);
        return 1;
    }
    glutSetCursor(GLUT_CURSOR_NONE);
    glutFullScreen();

    glutIdleFunc(DisplayFrame);
    glutDisplayFunc(DisplayFrame);
    glutReshapeFunc(ReshapeView);
    glutKeyboardFunc(ExitOnInput);
    glutSpecialFunc(ExitOnInput);
    glutMouseFunc(ExitOnInput);
    glutPassiveMotionFunc(ExitOnMotion);
    glutMainLoop();

    // GLUT's main loop does not come back; should it, the texture and a heap-allocated BMP
    // picture go back to the heap (a JPEG picture's bitmap section lives on).
    ReleaseTexture();
    if (loader == PictureLoader::Bmp) {
        std::free(DecodedImage.pixels);
        DecodedImage.pixels = nullptr;
    }
    return 0;
}
