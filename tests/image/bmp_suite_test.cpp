// Every file of BMP Suite against the suite's own verdict: good files match their reference
// rendering, and give the texture the reference gives, questionable ones match it or are refused
// with a message, bad ones never crash.
#include <algorithm>

#include <gtest/gtest.h>

#include "display/texture_builder.h"
#include "image/load_picture.h"
#include "tests/image/image_test_support.h"

namespace {

// The verdict only settles whether a refusal is allowed; what is compared after a load depends on
// the entry's reference.
enum class Verdict {
    Show,    // must load and match the reference
    Either,  // may be refused with a message; if it loads, it matches the reference when given
    Refuse,  // must be refused with a message
};

struct SuiteEntry {
    // Relative to the bmpsuite folder, its subfolder included; the reference is looked up by its
    // bare name in that folder's reference subfolder.
    const char* file;
    Verdict verdict;
    const char* reference;  // null: no reference to compare with
    // Also decides whether the texture is compared: that happens only at 0.
    int tolerance;          // largest channel difference allowed (scaled bit fields round)
};

// Several files share a reference: pal8.png stands for plain, run-length coded, top-down and OS/2
// variants, which must all decode to the same pixels. The folder letter does not fix the verdict,
// as many files under b/ may load and one of them even has a reference. The entries with Show all
// name a reference, so none of them passes merely by loading; those with Refuse name none.
const SuiteEntry kSuite[] = {
    {"g/pal1.bmp", Verdict::Show, "pal1.png", 0},
    {"g/pal1wb.bmp", Verdict::Show, "pal1.png", 0},
    {"g/pal1bg.bmp", Verdict::Show, "pal1bg.png", 0},
    {"g/pal4.bmp", Verdict::Show, "pal4.png", 0},
    {"g/pal4gs.bmp", Verdict::Show, "pal4gs.png", 0},
    {"g/pal4rle.bmp", Verdict::Show, "pal4.png", 0},
    {"g/pal8.bmp", Verdict::Show, "pal8.png", 0},
    {"g/pal8-0.bmp", Verdict::Show, "pal8.png", 0},
    {"g/pal8gs.bmp", Verdict::Show, "pal8gs.png", 0},
    {"g/pal8rle.bmp", Verdict::Show, "pal8.png", 0},
    {"g/pal8w126.bmp", Verdict::Show, "pal8w126.png", 0},
    {"g/pal8w125.bmp", Verdict::Show, "pal8w125.png", 0},
    {"g/pal8w124.bmp", Verdict::Show, "pal8w124.png", 0},
    {"g/pal8topdown.bmp", Verdict::Show, "pal8.png", 0},
    {"g/pal8nonsquare.bmp", Verdict::Show, "pal8nonsquare-e.png", 0},
    {"g/pal8os2.bmp", Verdict::Show, "pal8.png", 0},
    {"g/pal8v4.bmp", Verdict::Show, "pal8.png", 0},
    {"g/pal8v5.bmp", Verdict::Show, "pal8.png", 0},
    {"g/rgb16.bmp", Verdict::Show, "rgb16.png", 1},
    {"g/rgb16bfdef.bmp", Verdict::Show, "rgb16.png", 1},
    {"g/rgb16-565.bmp", Verdict::Show, "rgb16-565.png", 1},
    {"g/rgb16-565pal.bmp", Verdict::Show, "rgb16-565.png", 1},
    {"g/rgb24.bmp", Verdict::Show, "rgb24.png", 0},
    {"g/rgb24pal.bmp", Verdict::Show, "rgb24.png", 0},
    {"g/rgb32.bmp", Verdict::Show, "rgb24.png", 0},
    {"g/rgb32bfdef.bmp", Verdict::Show, "rgb24.png", 0},
    {"g/rgb32bf.bmp", Verdict::Show, "rgb24.png", 0},

    {"q/pal1p1.bmp", Verdict::Either, "pal1p1.png", 0},
    {"q/pal2.bmp", Verdict::Either, "pal2.png", 0},
    {"q/pal2color.bmp", Verdict::Either, "pal2color.png", 0},
    {"q/pal4rletrns.bmp", Verdict::Either, "pal4rletrns-b.png", 0},
    {"q/pal4rlecut.bmp", Verdict::Either, "pal4rlecut-b.png", 0},
    {"q/pal8rletrns.bmp", Verdict::Either, "pal8rletrns-b.png", 0},
    {"q/pal8rlecut.bmp", Verdict::Either, "pal8rlecut-b.png", 0},
    {"q/pal8offs.bmp", Verdict::Either, "pal8.png", 0},
    {"q/pal8oversizepal.bmp", Verdict::Either, "pal8.png", 0},
    {"q/pal8os2-sz.bmp", Verdict::Either, "pal8.png", 0},
    {"q/pal8os2-hs.bmp", Verdict::Either, "pal8.png", 0},
    {"q/pal8os2sp.bmp", Verdict::Either, "pal8.png", 0},
    {"q/pal8os2v2.bmp", Verdict::Either, "pal8.png", 0},
    {"q/pal8os2v2-16.bmp", Verdict::Either, "pal8.png", 0},
    {"q/pal8os2v2-sz.bmp", Verdict::Either, "pal8.png", 0},
    {"q/pal8os2v2-40sz.bmp", Verdict::Either, "pal8.png", 0},
    {"q/rgb24rle24.bmp", Verdict::Either, "pal8.png", 0},
    {"q/pal1huffmsb.bmp", Verdict::Either, "pal1.png", 0},
    {"q/rgb16faketrns.bmp", Verdict::Either, "rgb16.png", 1},
    {"q/rgb16-231.bmp", Verdict::Either, "rgb16-231.png", 1},
    {"q/rgb16-3103.bmp", Verdict::Either, "rgb16-3103.png", 1},
    {"q/rgba16-4444.bmp", Verdict::Either, "rgba16-4444.png", 1},
    {"q/rgba16-5551.bmp", Verdict::Either, "rgba16-5551.png", 1},
    {"q/rgba16-1924.bmp", Verdict::Either, "rgba16-1924.png", 1},
    {"q/rgb24largepal.bmp", Verdict::Either, "rgb24.png", 0},
    {"q/rgb24prof.bmp", Verdict::Either, "rgb24.png", 0},
    // Its colour profile swaps red and green back; profiles are not applied.
    {"q/rgb24prof2.bmp", Verdict::Either, nullptr, 0},
    {"q/rgb24lprof.bmp", Verdict::Either, "rgb24.png", 0},
    {"q/rgb24jpeg.bmp", Verdict::Either, nullptr, 0},
    {"q/rgb24png.bmp", Verdict::Either, "rgb24.png", 0},
    {"q/rgb32-xbgr.bmp", Verdict::Either, "rgb24.png", 0},
    {"q/rgb32fakealpha.bmp", Verdict::Either, "rgb24.png", 0},
    {"q/rgb32-111110.bmp", Verdict::Either, "rgb24.png", 1},
    {"q/rgb32-7187.bmp", Verdict::Either, "rgb32-7187.png", 1},
    {"q/rgb32h52.bmp", Verdict::Either, "rgb24.png", 0},
    {"q/rgba32-1.bmp", Verdict::Either, "rgba32.png", 0},
    {"q/rgba32-2.bmp", Verdict::Either, "rgba32.png", 0},
    {"q/rgba32-1010102.bmp", Verdict::Either, "rgba32-1010102.png", 1},
    {"q/rgba32-81284.bmp", Verdict::Either, "rgba32-81284.png", 1},
    {"q/rgba32-61754.bmp", Verdict::Either, "rgba32-61754.png", 1},
    {"q/rgba32abf.bmp", Verdict::Either, "rgba32.png", 0},
    {"q/rgba32h56.bmp", Verdict::Either, "rgba32.png", 0},
    {"q/rgba64.bmp", Verdict::Either, "rgba32.png", 0},
    {"x/ba-bm.bmp", Verdict::Either, "pal8.png", 0},

    {"b/badbitcount.bmp", Verdict::Refuse, nullptr, 0},
    {"b/badbitssize.bmp", Verdict::Either, nullptr, 0},
    {"b/baddens1.bmp", Verdict::Either, nullptr, 0},
    {"b/baddens2.bmp", Verdict::Either, nullptr, 0},
    {"b/badfilesize.bmp", Verdict::Either, nullptr, 0},
    {"b/badheadersize.bmp", Verdict::Refuse, nullptr, 0},
    {"b/badpalettesize.bmp", Verdict::Either, nullptr, 0},
    {"b/badplanes.bmp", Verdict::Either, nullptr, 0},
    {"b/badrle4.bmp", Verdict::Either, nullptr, 0},
    {"b/badrle4bis.bmp", Verdict::Either, nullptr, 0},
    {"b/badrle4ter.bmp", Verdict::Either, nullptr, 0},
    {"b/badrle.bmp", Verdict::Either, nullptr, 0},
    {"b/badrlebis.bmp", Verdict::Either, nullptr, 0},
    {"b/badrleter.bmp", Verdict::Either, nullptr, 0},
    {"b/badwidth.bmp", Verdict::Refuse, nullptr, 0},
    {"b/pal8badindex.bmp", Verdict::Either, nullptr, 0},
    {"b/reallybig.bmp", Verdict::Refuse, nullptr, 0},
    {"b/rgb16-880.bmp", Verdict::Either, "rgb16-880.png", 1},
    {"b/rletopdown.bmp", Verdict::Refuse, nullptr, 0},
    {"b/shortfile.bmp", Verdict::Either, nullptr, 0},
};

// Each file is loaded once and then takes one of three ways: refused, loaded with nothing to
// compare, or loaded and compared with its reference. When the pixels match exactly, a second load
// goes through BuildTexture as well. Most checks are EXPECTs, so one bad file does not hide the
// results of those after it.
TEST(BmpSuite, EveryFileBehavesAsItsVerdictAllows) {
    // Without the data every load would be refused and each entry with Show would fail; stopping
    // here gives the one real cause instead.
    ASSERT_FALSE(TestDataDir().empty()) << "no test data at " << VELMORA_TESTDATA_DIR;
    const auto suite = TestDataDir() / "bmpsuite";
    for (const SuiteEntry& entry : kSuite) {
        // Adds the file's name to each failure in this round, also to those raised inside helpers
        // that do not know it.
        SCOPED_TRACE(entry.file);
        LoadedPicture loaded = LoadPicture((suite / entry.file).c_str());
        if (!loaded.picture) {
            // For Either and Refuse a refusal is a proper outcome, so only Show objects to it.
            EXPECT_NE(entry.verdict, Verdict::Show) << entry.file << " was refused";
            // The size is checked, not the wording: a refusal consists of the particular reason
            // and the general failure line.
            EXPECT_EQ(loaded.refusal.size(), 2u) << entry.file << " refused without its message";
            // There is no picture to follow from here on.
            continue;
        }
        // Does not end the round: the later checks still run on a picture that should have been
        // refused.
        EXPECT_NE(entry.verdict, Verdict::Refuse) << entry.file << " was not refused";
        // A picture and a refusal exclude each other, so a loaded file must not bring messages
        // along.
        EXPECT_TRUE(loaded.refusal.empty()) << entry.file;
        // Without a reference, having loaded without a crash is all that is asked.
        if (!entry.reference) {
            continue;
        }
        const RgbPicture reference = ReadPng(suite / "reference" / entry.reference);
        // One number tells two things: a negative value means that the sizes differ, otherwise it
        // is the largest difference in a channel.
        const int difference = LargestDifference(ReadBackPicture(*loaded.picture), reference);
        // Needed beside the upper limit, which a negative difference would pass: -1 is not above a
        // tolerance of 0.
        EXPECT_GE(difference, 0) << entry.file << ": size differs from " << entry.reference;
        EXPECT_LE(difference, entry.tolerance) << entry.file << " differs from " << entry.reference << " by " << difference;
        // Read again from the file, as the show reads it, into the texture.
        const bool exact = entry.tolerance == 0 &&
                           std::all_of(reference.opaque.begin(), reference.opaque.end(), [](bool o) { return o; });
        // The texels are compared for equality, so this is limited to entries with tolerance 0 and
        // a reference without transparent pixels. The difference must be 0 too, or a file that has
        // already failed above would be reported a second time. With tolerance 1, as for
        // rgb16.bmp, even a perfect match skips this step.
        if (exact && difference == 0) {
            // The new result replaces the picture that was read back above, so the texture is
            // built from one that nothing has read yet.
            loaded = LoadPicture((suite / entry.file).c_str());
            // The next line follows the pointer, so a failed second load must stop here; being an
            // ASSERT, it ends the whole test and not just this entry.
            ASSERT_TRUE(loaded.picture) << entry.file;
            // Both sides are reduced to texels in memory, and the comparison sits inside
            // EXPECT_TRUE so that a failure names the file without printing them.
            EXPECT_TRUE(Texels(BuildTexture(*loaded.picture)) == TextureInMemory(reference)) << entry.file;
        }
    }
}

}  // namespace
