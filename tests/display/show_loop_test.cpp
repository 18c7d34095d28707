// The drawing loop of every show, over scripted surfaces: each frame draws
// one pose on every surface that wants it, and the input that ends the show is the same on
// every road.
// No GL context is current: the scene's calls do nothing, the loop's order is what is seen.
#include "display/show_loop.h"

#include <deque>
#include <optional>
#include <vector>

#include <gtest/gtest.h>


namespace {

// The loop whose frames the surfaces record, once it exists.
const ShowLoop* g_watched = nullptr;

// Swaps record the angle they show.
class RecordingSurface final : public ShowSurface {
public:
    explicit RecordingSurface(std::vector<float>& shown, bool drawable = true)
        : m_shown(shown), m_drawable(drawable) {}
    bool MakeCurrent() override { return m_drawable; }
    std::vector<Viewport> Viewports() const override { return {{0, 0, 64, 48}}; }
    void Swap() override { m_shown.push_back(g_watched->Spin().angle); }

private:
    std::vector<float>& m_shown;
    bool m_drawable;
};

// One wait of the loop: what arrives, then how many surfaces want the frame.
struct Step {
    ShowSurfaces::Events events;
    int ready;
};

// Plays the steps in order; once they are over, nothing is left to draw on.
class ScriptedSurfaces final : public ShowSurfaces {
public:
    explicit ScriptedSurfaces(std::deque<Step> steps) : m_steps(std::move(steps)) {}

    Events WaitForFrames(int /*otherFd*/) override {
        if (m_steps.empty()) {
            return {.gone = true, .pointer = {}};
        }
        m_ready = m_steps.front().ready;
        Events events = m_steps.front().events;
        m_steps.pop_front();
        return events;
    }
    std::vector<ShowSurface*> ReadySurfaces() override {
        m_frames.emplace_back();
        m_surfaces.clear();
        for (int i = 0; i < m_ready; ++i) {
            m_surfaces.emplace_back(m_frames.back());
        }
        std::vector<ShowSurface*> ready;
        for (RecordingSurface& surface : m_surfaces) {
            ready.push_back(&surface);
        }
        return ready;
    }

    // For each wait, the angles its surfaces showed.
    const std::deque<std::vector<float>>& Frames() const { return m_frames; }

private:
    std::deque<Step> m_steps;
    int m_ready = 0;
    std::deque<std::vector<float>> m_frames;
    std::deque<RecordingSurface> m_surfaces;
};

class ShowLoopTest : public testing::Test {
protected:
    void TearDown() override { g_watched = nullptr; }
};

TEST_F(ShowLoopTest, EveryReadySurfaceShowsTheSamePoseAndEachFrameTurnsOneDegree) {
    // Two outputs, then one while the other is hidden, then a wait with none ready.
    ScriptedSurfaces surfaces({{{}, 2}, {{}, 2}, {{}, 1}, {{}, 0}, {{}, 2}});
    ShowLoop loop(surfaces, nullptr);
    g_watched = &loop;
    EXPECT_EQ(loop.Run(), ShowLoopEnd::Gone);
    const std::deque<std::vector<float>> expected = {
        {0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f}, {}, {3.0f, 3.0f}};
    EXPECT_EQ(surfaces.Frames(), expected);
    EXPECT_EQ(loop.Spin().angle, 4.0f);
}

TEST_F(ShowLoopTest, PressEndsTheShowBeforeAnotherFrame) {
    ScriptedSurfaces surfaces({{{}, 1}, {{.pressed = true, .gone = false, .pointer = {}}, 1}, {{}, 1}});
    ShowLoop loop(surfaces, nullptr);
    g_watched = &loop;
    EXPECT_EQ(loop.Run(), ShowLoopEnd::Input);
    EXPECT_EQ(surfaces.Frames().size(), 1u);
}

struct MotionCase {
    const char* name;
    std::vector<std::vector<POINT>> reports;  // the positions of each wait, in order
    ShowLoopEnd end;
    std::optional<POINT> start = std::nullopt;  // where the pointer was as the show started
};

TEST_F(ShowLoopTest, MotionIsMeasuredFromWhereThePointerFirstCameIn) {
    const MotionCase cases[] = {
        {"five pixels kept", {{{100, 100}}, {{103, 102}}}, ShowLoopEnd::Gone},
        {"six pixels end", {{{100, 100}}, {{106, 100}}}, ShowLoopEnd::Input},
        {"over the seam of two outputs", {{{1277, 360}}, {{1280, 362}}, {{1283, 360}}},
         ShowLoopEnd::Input},
        {"back and forth never adds up", {{{50, 50}, {55, 50}}, {{45, 50}, {50, 55}}},
         ShowLoopEnd::Gone},
        {"from the first report, not the last", {{{0, 0}}, {{4, 0}}, {{4, 2}}},
         ShowLoopEnd::Input},
        {"within one wait", {{{0, 0}, {3, 0}, {0, 6}}}, ShowLoopEnd::Input},
        // The X11 show knows where the pointer was before its window came.
        {"the first report from a given start", {{{106, 100}}}, ShowLoopEnd::Input,
         POINT{100, 100}},
        {"five pixels from a given start kept", {{{103, 102}}, {{97, 98}}}, ShowLoopEnd::Gone,
         POINT{100, 100}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<Step> steps;
        for (const std::vector<POINT>& at : c.reports) {
            steps.push_back({{.pointer = at}, 1});
        }
        ScriptedSurfaces surfaces(steps);
        ShowLoop loop(surfaces, nullptr, c.start);
        g_watched = &loop;
        EXPECT_EQ(loop.Run(), c.end);
    }
}

TEST_F(ShowLoopTest, SurfaceThatCannotBeDrawnIntoIsSkipped) {
    std::vector<float> shown;
    RecordingSurface broken(shown, false);
    RecordingSurface working(shown);

    class Two final : public ShowSurfaces {
    public:
        Two(ShowSurface& a, ShowSurface& b) : m_a(a), m_b(b) {}
        Events WaitForFrames(int) override { return {.gone = m_waits++ == 1, .pointer = {}}; }
        std::vector<ShowSurface*> ReadySurfaces() override { return {&m_a, &m_b}; }

    private:
        ShowSurface& m_a;
        ShowSurface& m_b;
        int m_waits = 0;
    } surfaces(broken, working);
    ShowLoop loop(surfaces, nullptr);
    g_watched = &loop;
    EXPECT_EQ(loop.Run(), ShowLoopEnd::Gone);
    EXPECT_EQ(shown, std::vector<float>{0.0f});
}

}  // namespace
