// The show: the picture is loaded by the loader its extension names and becomes the texture,
// the full-screen GLUT window opens with no pointer, and the show's loop turns the texture
// frame after frame until input ends it (or the display or the window is lost).
#include "display/saver_run.h"

#include <malloc.h>

#include <GL/freeglut.h>

#include "display/full_screen.h"
#include "display/scene.h"
#include "display/full_screen_surfaces.h"
#include "display/picture_load.h"
#include "display/texture_builder.h"
#include "platform/x11/gl_window.h"

ShowRunEnd RunSaver(int argc, char** argv, POINT startPointerPos) {
    const char* path = argv[1];
    // The picture loads while freeglut loads the GL driver; the window waits for the picture,
    // so that a picture that cannot be shown opens none.
    PictureLoad picture(path);
    if (!picture.Running() && !picture.Finish()) {
        return ShowRunEnd::Refused;
    }
    // freeglut takes one glutInit a process; a run after a refused picture reuses it.
    if (!glutGet(GLUT_INIT_STATE)) {
        glutInit(&argc, argv);
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // The screen's size from the start, so that no frame is drawn at another size.
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    if (!picture.Finish()) {
        return ShowRunEnd::Refused;
    }
    glutCreateWindow(argv[0]);
    IdentifyCurrentGlWindow();
    SyncSwapsToRefresh();
    InitScene(picture.TakeTexture());
    // The start-up's freed memory (the texture, the icon's pixels) goes back to the system:
    // left in the heap, the driver's first frames would take it up and keep it resident.
    malloc_trim(0);
    // Only now, with the picture's texels gone, so that the buffers' pages never sit beside
    // them; the renderer touches them while the first frame's code is built.
    ClearBuffersAhead();
    HideCursorOverCurrentGlWindow();
    GoFullScreen();

    return RunFullScreenShow(startPointerPos) == ShowLoopEnd::Input ? ShowRunEnd::Input
                                                                     : ShowRunEnd::Lost;
}
