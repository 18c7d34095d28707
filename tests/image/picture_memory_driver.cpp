// Measures what a large photo costs: `make WIDTH HEIGHT PATH [progressive]` writes a JPEG of
// that size, `load PATH` loads it (or any picture) and builds its texture as a show does. Run the
// load under /usr/bin/time -v to read the peak memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "display/texture_builder.h"
#include "image/load_picture.h"
#include "tests/image/jpeg_fixture.h"

int main(int argc, char** argv) {
    const bool progressive = argc == 6 && std::strcmp(argv[5], "progressive") == 0;
    if ((argc == 5 || progressive) && std::strcmp(argv[1], "make") == 0) {
        JpegFixture fixture;
        fixture.width = std::atoi(argv[2]);
        fixture.height = std::atoi(argv[3]);
        fixture.progressive = progressive;
        fixture.sample = [](int x, int y) {
            return Bytes{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128};
        };
        const Bytes file = CompressJpeg(fixture);
        std::ofstream(argv[4], std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "load") == 0) {
        const LoadedPicture loaded = LoadPicture(argv[2]);
        const TextureImage texture = loaded.picture ? BuildTexture(*loaded.picture) : TextureImage{};
        if (!texture.texels) {
            return 1;
        }
        std::printf("%d x %d, texture side %d\n", static_cast<int>(loaded.picture->header.biWidth),
                    static_cast<int>(loaded.picture->header.biHeight), static_cast<int>(texture.side));
        return 0;
    }
    std::fprintf(stderr, "usage: %s make WIDTH HEIGHT PATH [progressive] | load PATH\n", argv[0]);
    return 2;
}
