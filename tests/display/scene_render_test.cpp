// Draws the first frame of the scene in a GLUT window on a private Xvfb and reads it back.
#include <cstdlib>
#include <string>
#include <vector>


#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "display/full_screen.h"
#include "display/scene.h"
#include "display/texture_builder.h"
#include "image/decoded_image.h"
#include "tests/support/private_x_server.h"

namespace {

constexpr int kPictureSide = 128;  // exactly a texture's side: the picture fills the square

// Quarters: red bottom left, green bottom right, blue top left, white top right.
std::vector<BYTE> QuarterPicture() {
    // Three bytes per pixel with no padding between rows: 128 * 3 = 384 is already a multiple of
    // four, the row alignment of a bitmap.
    std::vector<BYTE> bgr(kPictureSide * kPictureSide * 3);
    for (int row = 0; row < kPictureSide; ++row) {
        for (int column = 0; column < kPictureSide; ++column) {
            BYTE* p = &bgr[(row * kPictureSide + column) * 3];
            const bool right = column >= kPictureSide / 2;
            const bool top = row >= kPictureSide / 2;
            // Bytes go blue, green, red, and row 0 is the bottom one. Top right sets all three and
            // gives white; bottom left has top == right with both false, so only red is set.
            p[0] = top ? 255 : 0;
            p[1] = right ? 255 : 0;
            p[2] = top == right ? 255 : 0;
        }
    }
    return bgr;
}

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// Lets a failed comparison print the colour as numbers.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.red << "," << c.green << "," << c.blue << ")";
}

class SceneRender : public testing::Test {
protected:
    static constexpr int kWindowWidth = 440;
    static constexpr int kWindowHeight = 330;

    // One server, window and GL context serve every test of the suite, as glutInit may run only
    // once in a process. Without a server this returns before glutInit, which would end the
    // process if it found no display; SetUp then reports the failure for each test.
    static void SetUpTestSuite() {
        static PrivateXServer server;
        server_ = &server;
        if (!server_->Started()) {
            return;
        }
        picture_ = QuarterPicture();

        int argc = 1;
        char name[] = "scene_render_test";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(kWindowWidth, kWindowHeight);
        // Creating the window also makes its GL context current, which the scene's GL calls below
        // depend on.
        glutCreateWindow("scene test");
        TextureImage texture = PictureTexture();
        // Noted before the move on the next line, after which texture may no longer hold its
        // texels.
        sceneReady_ = texture.texels != nullptr;
        InitScene(std::move(texture));
    }

    // The quarters' texture, as a show builds it.
    static TextureImage PictureTexture() {
        PictureInMemory picture(BottomUpBgrHeader(kPictureSide, kPictureSide), picture_.data());
        return BuildTexture(picture);
    }

    void SetUp() override {
        ASSERT_TRUE(server_->Started()) << "Xvfb did not start";
        ASSERT_TRUE(sceneReady_);
    }

    // The frame drawn with the scene's SpinState, read back from the back buffer.
    void DrawAndRead(int viewportWidth, int viewportHeight) {
        scene_.ReshapeView(viewportWidth, viewportHeight);
        DrawAndRead();
    }
    void DrawAndRead(const std::vector<Viewport>& viewports) {
        scene_.ReshapeViews(viewports);
        DrawAndRead();
    }
    void DrawAndRead() {
        scene_.DrawFrame();
        // The whole window is read even when the viewports cover less of it, so tests can also
        // check that the pixels outside them stay black.
        frame_.assign(kWindowWidth * kWindowHeight * 3, 0);
        // Rows are packed without padding, as the index in At assumes for whatever window width is
        // set.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // The frame is read where it was drawn, before a buffer swap, which would leave the back
        // buffer's contents undefined.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, frame_.data());
    }

    // x from the left, y from the bottom of the window.
    Rgb At(int x, int y) const {
        // glReadPixels returns the bottom row first, so y needs no flipping. There is no range
        // check: x and y must lie inside the window.
        const BYTE* p = &frame_[(y * kWindowWidth + x) * 3];
        return {p[0], p[1], p[2]};
    }

    // First and one past the last lit pixel along a row or a column of the window, from the
    // row's or column's start for its length.
    std::pair<int, int> LitSpanOfRow(int y, int width, int start = 0) const {
        int first = -1, end = -1;
        for (int x = start; x < start + width; ++x) {
            if (!(At(x, y) == kBlack)) {
                if (first < 0) first = x;
                end = x + 1;
            }
        }
        return {first, end};
    }
    std::pair<int, int> LitSpanOfColumn(int x, int height, int start = 0) const {
        int first = -1, end = -1;
        for (int y = start; y < start + height; ++y) {
            if (!(At(x, y) == kBlack)) {
                if (first < 0) first = y;
                end = y + 1;
            }
        }
        return {first, end};
    }

    // The square facing the viewer: 10/11 of the viewport each way, centred, upright.
    void ExpectFacingSquare(int width, int height) { ExpectFacingSquare({0, 0, width, height}); }
    // A margin of 1/22 is left on each side: a viewport 440 wide at x 0 is lit from 20 to 420, and
    // one 176 wide at x 264 from 272 to 432. Edges may be a pixel off through rounding. Samples
    // are taken at the quarter points, in the middle of each colour and away from the borders
    // where filtering could blend two of them.
    void ExpectFacingSquare(const Viewport& v) {
        const auto [left, right] = LitSpanOfRow(v.y + v.height / 4, v.width, v.x);
        EXPECT_NEAR(left, v.x + v.width / 22.0, 1.0);
        EXPECT_NEAR(right, v.x + v.width * 21 / 22.0, 1.0);
        const auto [bottom, top] = LitSpanOfColumn(v.x + v.width / 4, v.height, v.y);
        EXPECT_NEAR(bottom, v.y + v.height / 22.0, 1.0);
        EXPECT_NEAR(top, v.y + v.height * 21 / 22.0, 1.0);

        EXPECT_EQ(At(v.x + v.width / 4, v.y + v.height / 4), kRed) << "bottom left";
        EXPECT_EQ(At(v.x + v.width * 3 / 4, v.y + v.height / 4), kGreen) << "bottom right";
        EXPECT_EQ(At(v.x + v.width / 4, v.y + v.height * 3 / 4), kBlue) << "top left";
        EXPECT_EQ(At(v.x + v.width * 3 / 4, v.y + v.height * 3 / 4), kWhite) << "top right";
    }

    static PrivateXServer* server_;
    static std::vector<BYTE> picture_;
    static bool sceneReady_;
    // Each test gets a fresh fixture, and with it a new Scene with its starting spin, while the
    // texture and the rest of the GL state carry over from test to test.
    Scene scene_;
    std::vector<BYTE> frame_;
};

PrivateXServer* SceneRender::server_ = nullptr;
std::vector<BYTE> SceneRender::picture_;
bool SceneRender::sceneReady_ = false;

TEST_F(SceneRender, FrameZeroShowsThePictureUprightUnmirroredOverTenElevenths) {
    DrawAndRead(kWindowWidth, kWindowHeight);
    ExpectFacingSquare(kWindowWidth, kWindowHeight);
    // The margins are 20 pixels at the sides and 15 above and below, so both corners lie outside
    // the square.
    EXPECT_EQ(At(2, 2), kBlack);
    EXPECT_EQ(At(kWindowWidth - 3, kWindowHeight - 3), kBlack);
    EXPECT_EQ(scene_.SpinState.angle, 1.0f) << "the frame advances the animation";
}

TEST_F(SceneRender, AResizedViewportGetsTheSameProportions) {
    DrawAndRead(kWindowWidth / 2, kWindowHeight);
    ExpectFacingSquare(kWindowWidth / 2, kWindowHeight);
    // The viewport ends at x 220 and this sample is at 330.
    EXPECT_EQ(At(kWindowWidth * 3 / 4, kWindowHeight / 2), kBlack) << "outside the viewport";
}

TEST_F(SceneRender, HalfATurnShowsTheBackMirroredAndAsNear) {
    // ExpectFacingSquare cannot serve here, since the left and right colours change places. The
    // width is checked instead: 400 pixels as from the front, with a pixel of tolerance for each
    // edge.
    scene_.SpinState = {180.0f, -1.0f, -5.5f};
    DrawAndRead(kWindowWidth, kWindowHeight);
    EXPECT_EQ(At(kWindowWidth / 4, kWindowHeight / 4), kGreen);
    EXPECT_EQ(At(kWindowWidth * 3 / 4, kWindowHeight / 4), kRed);
    const auto [left, right] = LitSpanOfRow(kWindowHeight / 4, kWindowWidth);
    EXPECT_NEAR(right - left, kWindowWidth * 10 / 11.0, 2.0);
}

TEST_F(SceneRender, AWarmedRendererDrawsTheSameFirstFrameAndLeavesTheSpinAlone) {
    DrawAndRead(kWindowWidth, kWindowHeight);
    // A copy is needed because the next DrawAndRead overwrites frame_. The spin is then reset, as
    // the draw above has moved it on to 1 degree and a second frame from there would differ.
    const std::vector<BYTE> unwarmed = frame_;

    // As a show starts: the warm-up (while the picture loads, or after it), then the picture.
    scene_.SpinState = {0.0f, 1.0f, -5.5f};
    WarmRenderer();
    EXPECT_EQ(scene_.SpinState.angle, 0.0f) << "the warm-up is no frame";
    TextureImage texture = PictureTexture();
    ASSERT_TRUE(texture.texels);
    InitScene(std::move(texture));
    DrawAndRead(kWindowWidth, kWindowHeight);
    EXPECT_TRUE(frame_ == unwarmed);
    ExpectFacingSquare(kWindowWidth, kWindowHeight);
}

TEST_F(SceneRender, OneViewportOverTheWindowGivesTheSamePixelsAsTheWindowsReshape) {
    DrawAndRead(kWindowWidth, kWindowHeight);
    const std::vector<BYTE> windowReshape = frame_;

    // Back to the pose of the first draw, so that the frames can be compared byte for byte.
    scene_.SpinState = {0.0f, 1.0f, -5.5f};
    DrawAndRead({{0, 0, kWindowWidth, kWindowHeight}});
    EXPECT_TRUE(frame_ == windowReshape) << "one viewport";

    // The test's screen has one monitor.
    scene_.SpinState = {0.0f, 1.0f, -5.5f};
    DrawAndRead(ViewportsOverMonitors(kWindowWidth, kWindowHeight));
    EXPECT_TRUE(frame_ == windowReshape) << "over the monitors";
}

TEST_F(SceneRender, EachViewportShowsAWholeSquare) {
    const struct {
        const char* name;
        std::vector<Viewport> viewports;
    } layouts[] = {
        {"side by side", {{0, 0, 220, 330}, {220, 0, 220, 330}}},
        {"stacked", {{0, 165, 440, 165}, {0, 0, 440, 165}}},
        {"different sizes with a gap", {{0, 0, 264, 330}, {264, 130, 176, 200}}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // The layout before this one advanced the spin, and ExpectFacingSquare needs the square at
        // angle 0.
        scene_.SpinState = {0.0f, 1.0f, -5.5f};
        DrawAndRead(layout.viewports);
        for (const Viewport& v : layout.viewports) {
            ExpectFacingSquare(v);
        }
        EXPECT_EQ(scene_.SpinState.angle, 1.0f) << "one step per frame, not per viewport";
    }
    // frame_ still holds the last layout drawn, whose second viewport starts at y 130. A layout
    // added after it would change what this line reads.
    EXPECT_EQ(At(300, 50), kBlack) << "the gap below the smaller viewport";
}

TEST_F(SceneRender, EveryViewportDrawsTheSamePose) {
    scene_.SpinState = {0.0f, 1.0f, -5.5f};
    // Turns the square without drawing; at angle 0 a viewport that lagged or led by a step would
    // be harder to tell apart.
    for (int frame = 0; frame < 30; ++frame) {
        AdvanceSpin(scene_.SpinState);
    }
    const int half = kWindowWidth / 2;
    DrawAndRead({{0, 0, half, kWindowHeight}, {half, 0, half, kWindowHeight}});
    int lit = 0;
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < half; ++x) {
            // Compares each pixel with the one half a window to its right, and stops at the first
            // difference instead of reporting thousands.
            ASSERT_EQ(At(x, y), At(half + x, y)) << "at " << x << ", " << y;
            lit += !(At(x, y) == kBlack);
        }
    }
    // Two black halves would also be equal, so more than a quarter of the 220 * 330 pixels, 18150,
    // must be lit.
    EXPECT_GT(lit, half * kWindowHeight / 4) << "the square turned 30 degrees shows";
    EXPECT_EQ(At(half, kWindowHeight / 2), kBlack) << "nothing across the seam";
    EXPECT_EQ(At(half - 1, kWindowHeight / 2), kBlack) << "nothing across the seam";
}

}  // namespace
