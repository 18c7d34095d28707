// The least a show can do, to measure the real one against. It reads the picture (a JPEG decoded
// by plain libjpeg at a scale it chooses itself, a BMP read whole with read(2)), samples it into one
// texture of at most 1024 × 1024, uploads that, and then draws from the idle callback as the
// show does: the textured square turning one degree per frame and swinging away and back twice
// per turn, each frame cleared and swapped.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <GL/glut.h>

#include "plain_jpeg_decode.h"
#include "sampled_texture.h"
#include "whole_file.h"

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
    glTranslatef(0.0f, 0.0f, -5.5f - 5.0f * std::fabs(std::sin(g_angle * 3.14159265f / 180.0f)));
    glRotatef(g_angle, 0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-5.0f, -5.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-5.0f, 5.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(5.0f, 5.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(5.0f, -5.0f, 0.0f);
    glEnd();
    glPopMatrix();
    glutSwapBuffers();
    g_angle = g_angle >= 359.0f ? 0.0f : g_angle + 1.0f;
}

// The bench's BMP files: uncompressed, bottom-up, 24-bit or 8-bit with a palette.
SampledTexture SampleBmp(const char* path) {
    WholeFile file = ReadWholeFile(path);
    PixelRows rows{};
    SampledTexture texture = BmpPixelRows(file, rows) ? SampleIntoSquare(rows) : SampledTexture{};
    ReleaseWholeFile(file);
    return texture;
}

SampledTexture SampleJpeg(const char* path) {
    PlainPicture picture = PlainJpegDecode(path);
    if (!picture.rgb || picture.components != 3) {
        ReleasePlainPicture(picture);
        return {};
    }
    const std::ptrdiff_t row = std::ptrdiff_t{picture.width} * 3;
    const PixelRows rows{picture.rgb + (picture.height - 1) * row, -row,
                         static_cast<int>(picture.width), static_cast<int>(picture.height),
                         PixelRows::Form::Rgb, nullptr};
    SampledTexture texture = SampleIntoSquare(rows);
    ReleasePlainPicture(picture);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: reference_show PICTURE.jpg|PICTURE.bmp\n");
        return 2;
    }
    const char* path = argv[1];
    const char* dot = std::strrchr(path, '.');
    const bool bmp = dot && (dot[1] == 'b' || dot[1] == 'B');
    SampledTexture texture = bmp ? SampleBmp(path) : SampleJpeg(path);
    if (!texture.texels) {
        std::fprintf(stderr, "reference_show: cannot read %s\n", path);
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, texture.side, texture.side, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, texture.texels);
    ReleaseSampledTexture(texture);
    glutReshapeFunc(Reshape);
    glutDisplayFunc(Draw);
    glutIdleFunc(Draw);
    glutMainLoop();
    return 0;
}
