/*
 * Loads each input as a bitmap file and builds its texture, because opening a picture alone reads
 * none of its rows.
 */
#include "fuzz/decoded_image_check.h"
#include "fuzz/fuzz_input.h"
#include "image/bmp_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInputFile file(data, size);
    if (const LoaderOutcome outcome = LoadBmpFile(file.Path()); outcome.picture) {
        BuildTextureOf(*outcome.picture);
        FreeBmpPicture(outcome.picture);
    }
    return 0;
}
