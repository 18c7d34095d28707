/*
 * Passes one input as a file to the JPEG loader, builds the texture of a picture that loads, then
 * frees it.
 */
#include "fuzz/decoded_image_check.h"
#include "fuzz/fuzz_input.h"
#include "image/jpeg_loader.h"
#include "platform/dib_section.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInputFile file(data, size);
    if (const LoaderOutcome outcome = LoadJpegFile(file.Path()); outcome.picture) {
        BuildTextureOf(*outcome.picture);
        FreeJpegPicture(outcome.picture);
    }
    return 0;
}
