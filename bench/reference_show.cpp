// The least a show can do, to measure the real one against: decode the photo with plain libjpeg,
// upload it as it is as one texture, draw the square facing the viewer and swap. With --idle it
// draws from the idle callback as well, the square turning one degree per frame, as the show does.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <GL/glut.h>

#include "plain_jpeg_decode.h"

namespace {

float g_angle = 0.0f;

void Reshape(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-5.0, 5.0, -5.0, 5.0, 5.0, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -5.5f);
    glRotatef(g_angle, 0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-5.0f, -5.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-5.0f, 5.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(5.0f, 5.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(5.0f, -5.0f, 0.0f);
    glEnd();
    glPopMatrix();
    glutSwapBuffers();
    g_angle = g_angle >= 359.0f ? 0.0f : g_angle + 1.0f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: reference_show PHOTO.jpg [--idle]\n");
        return 2;
    }
    const bool idle = argc > 2 && std::strcmp(argv[2], "--idle") == 0;
    PlainPicture picture = PlainJpegDecode(argv[1]);
    if (!picture.rgb || picture.components != 3) {
        std::fprintf(stderr, "reference_show: cannot decode %s\n", argv[1]);
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    glutCreateWindow("reference");
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // The photo's rows top first, so t = 0 is the top of the square.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, static_cast<GLsizei>(picture.width),
                 static_cast<GLsizei>(picture.height), 0, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb);
    ReleasePlainPicture(picture);
    glutReshapeFunc(Reshape);
    glutDisplayFunc(Draw);
    if (idle) {
        glutIdleFunc(Draw);
    }
    glutMainLoop();
    return 0;
}
