// The committed pictures (side banner, browse glyph, program icon) have the exact forms that
// the window and the resource compiler expect; these tests read their bytes.
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ReadArt(const char* name) {
    return ReadWholeFile(SourcePath(std::string("ui/resources/") + name));
}

unsigned Byte(const std::string& data, size_t at) {
    return at < data.size() ? static_cast<unsigned char>(data[at]) : 0u;
}
unsigned Le16(const std::string& d, size_t at) {
    return Byte(d, at) | Byte(d, at + 1) << 8;
}
uint32_t Le32(const std::string& d, size_t at) {
    return Le16(d, at) | static_cast<uint32_t>(Le16(d, at + 2)) << 16;
}
int32_t Le32Signed(const std::string& d, size_t at) {
    return static_cast<int32_t>(Le32(d, at));
}
unsigned Be16(const std::string& d, size_t at) {
    return Byte(d, at) << 8 | Byte(d, at + 1);
}

// ------------------------------------------------------------------------ JPEG

struct Segment {
    unsigned marker;
    std::string body; // without the marker and the length field
};

struct Jpeg {
    std::vector<Segment> segments; // from the first after SOI up to and including SOS
    std::string entropy;           // coded data after SOS, up to the final EOI
    bool endsWithEoi = false;
};

// Walks the marker segments up to the start of scan; fails the test on a malformed stream.
Jpeg ParseJpeg(const std::string& data) {
    Jpeg jpeg;
    EXPECT_EQ(Be16(data, 0), 0xFFD8u) << "no SOI";
    size_t at = 2;
    while (at + 4 <= data.size()) {
        if (Byte(data, at) != 0xFF) {
            ADD_FAILURE() << "no marker at " << at;
            return jpeg;
        }
        const unsigned marker = Byte(data, at + 1);
        const size_t length = Be16(data, at + 2);
        if (length < 2 || at + 2 + length > data.size()) {
            ADD_FAILURE() << "bad length of marker " << std::hex << marker;
            return jpeg;
        }
        jpeg.segments.push_back({marker, data.substr(at + 4, length - 2)});
        at += 2 + length;
        if (marker == 0xDA) break;
    }
    if (data.size() >= at + 2) {
        jpeg.endsWithEoi = Be16(data, data.size() - 2) == 0xFFD9;
        jpeg.entropy = data.substr(at, data.size() - 2 - at);
    }
    return jpeg;
}

std::vector<const Segment*> SegmentsOf(const Jpeg& jpeg, unsigned marker) {
    std::vector<const Segment*> found;
    for (const Segment& s : jpeg.segments)
        if (s.marker == marker) found.push_back(&s);
    return found;
}

class ArtworkSidePictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = ReadArt("side.jpg");
        jpeg = ParseJpeg(data);
        ASSERT_FALSE(jpeg.segments.empty());
        ASSERT_EQ(jpeg.segments.back().marker, 0xDAu) << "no start of scan";
    }
    std::string data;
    Jpeg jpeg;
};

TEST_F(ArtworkSidePictureTest, HoldsOnlyTheBaselineSegments) {
    // JFIF first; then tables, frame and scan. No restart interval, no EXIF or other
    // application data, no progressive or other frame kinds.
    EXPECT_EQ(jpeg.segments.front().marker, 0xE0u);
    static const std::set<unsigned> allowed = {0xE0, 0xDB, 0xC4, 0xC0, 0xDA};
    for (const Segment& s : jpeg.segments)
        EXPECT_TRUE(allowed.count(s.marker)) << "unexpected marker FF" << std::hex << s.marker;
    EXPECT_EQ(SegmentsOf(jpeg, 0xE0).size(), 1u);
    EXPECT_EQ(SegmentsOf(jpeg, 0xC0).size(), 1u);
    EXPECT_TRUE(SegmentsOf(jpeg, 0xDD).empty()) << "restart interval present";
}

TEST_F(ArtworkSidePictureTest, JfifHeaderIs101At72Dpi) {
    const std::string& app0 = jpeg.segments.front().body;
    ASSERT_EQ(app0.size(), 14u); // no thumbnail bytes
    EXPECT_EQ(app0.substr(0, 5), std::string("JFIF\0", 5));
    EXPECT_EQ(Byte(app0, 5), 1u);  // major version
    EXPECT_EQ(Byte(app0, 6), 1u);  // minor version
    EXPECT_EQ(Byte(app0, 7), 1u);  // density in dots per inch
    EXPECT_EQ(Be16(app0, 8), 72u); // horizontal
    EXPECT_EQ(Be16(app0, 10), 72u);
    EXPECT_EQ(Byte(app0, 12), 0u); // thumbnail width
    EXPECT_EQ(Byte(app0, 13), 0u); // thumbnail height
}

TEST_F(ArtworkSidePictureTest, HasTwo8BitQuantisationTables) {
    std::vector<unsigned> ids;
    for (const Segment* s : SegmentsOf(jpeg, 0xDB)) {
        size_t at = 0;
        while (at < s->body.size()) {
            const unsigned pq = Byte(s->body, at) >> 4;
            EXPECT_EQ(pq, 0u) << "16-bit quantisation table";
            ids.push_back(Byte(s->body, at) & 0x0F);
            at += 1 + (pq ? 128 : 64);
        }
        EXPECT_EQ(at, s->body.size());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<unsigned>{0, 1}));
}

TEST_F(ArtworkSidePictureTest, FrameIs66x249YCbCr420) {
    const auto frames = SegmentsOf(jpeg, 0xC0);
    ASSERT_EQ(frames.size(), 1u);
    const std::string& sof = frames[0]->body;
    ASSERT_EQ(sof.size(), 15u);
    EXPECT_EQ(Byte(sof, 0), 8u);   // sample precision
    EXPECT_EQ(Be16(sof, 1), 249u); // height
    EXPECT_EQ(Be16(sof, 3), 66u);  // width
    ASSERT_EQ(Byte(sof, 5), 3u);   // components
    static const struct {
        unsigned id, sampling, table;
    } components[] = {{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Byte(sof, 6 + 3 * i), components[i].id);
        EXPECT_EQ(Byte(sof, 7 + 3 * i), components[i].sampling);
        EXPECT_EQ(Byte(sof, 8 + 3 * i), components[i].table);
    }
}

TEST_F(ArtworkSidePictureTest, HasTwoDcAndTwoAcHuffmanTables) {
    std::vector<std::pair<unsigned, unsigned>> tables; // (class: 0 DC, 1 AC; id)
    for (const Segment* s : SegmentsOf(jpeg, 0xC4)) {
        size_t at = 0;
        while (at + 17 <= s->body.size()) {
            tables.emplace_back(Byte(s->body, at) >> 4, Byte(s->body, at) & 0x0F);
            size_t values = 0;
            for (size_t i = 1; i <= 16; ++i)
                values += Byte(s->body, at + i);
            at += 17 + values;
        }
        EXPECT_EQ(at, s->body.size());
    }
    std::sort(tables.begin(), tables.end());
    const std::vector<std::pair<unsigned, unsigned>> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(tables, expected);
}

TEST_F(ArtworkSidePictureTest, OneInterleavedScanRunsToTheEnd) {
    const std::string& sos = jpeg.segments.back().body;
    ASSERT_EQ(sos.size(), 10u);
    ASSERT_EQ(Byte(sos, 0), 3u);
    static const struct {
        unsigned id, tables; // DC table << 4 | AC table
    } components[] = {{1, 0x00}, {2, 0x11}, {3, 0x11}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Byte(sos, 1 + 2 * i), components[i].id);
        EXPECT_EQ(Byte(sos, 2 + 2 * i), components[i].tables);
    }
    EXPECT_EQ(Byte(sos, 7), 0u);  // spectral start
    EXPECT_EQ(Byte(sos, 8), 63u); // spectral end
    EXPECT_EQ(Byte(sos, 9), 0u);  // no successive approximation

    // The coded data holds no marker (a second scan, a restart, ...) before the final EOI:
    // every 0xFF in it is a stuffed 0xFF 0x00.
    ASSERT_TRUE(jpeg.endsWithEoi);
    ASSERT_FALSE(jpeg.entropy.empty());
    for (size_t i = 0; i < jpeg.entropy.size(); ++i) {
        if (Byte(jpeg.entropy, i) != 0xFF) continue;
        ASSERT_EQ(Byte(jpeg.entropy, i + 1), 0u)
            << "marker FF" << std::hex << Byte(jpeg.entropy, i + 1) << " inside the scan";
        ++i;
    }
}

// ------------------------------------------------------------------------- BMP

TEST(ArtworkFolderGlyphTest, Is16x16BitFieldBitmap) {
    const std::string bmp = ReadArt("folder.bmp");
    ASSERT_EQ(bmp.size(), 578u);
    static const struct {
        const char* field;
        size_t offset;
        int size; // 2 or 4 bytes
        int64_t value;
    } fields[] = {
        {"bfType", 0, 2, 0x4D42},     {"bfSize", 2, 4, 578},
        {"bfReserved1", 6, 2, 0},     {"bfReserved2", 8, 2, 0},
        {"bfOffBits", 10, 4, 66},     {"biSize", 14, 4, 40},
        {"biWidth", 18, 4, 16},       {"biHeight (bottom-up)", 22, 4, 16},
        {"biPlanes", 26, 2, 1},       {"biBitCount", 28, 2, 16},
        {"biCompression", 30, 4, 3},  {"biClrUsed", 46, 4, 0},
        {"red mask", 54, 4, 0x7C00},  {"green mask", 58, 4, 0x03E0},
        {"blue mask", 62, 4, 0x001F},
    };
    for (const auto& f : fields) {
        const int64_t actual = f.size == 2 ? Le16(bmp, f.offset) : Le32Signed(bmp, f.offset);
        EXPECT_EQ(actual, f.value) << f.field;
    }
    // biSizeImage may be 0 for uncompressed data; when given it is the 512 pixel bytes.
    const uint32_t sizeImage = Le32(bmp, 34);
    EXPECT_TRUE(sizeImage == 0 || sizeImage == 512) << sizeImage;
}

TEST(ArtworkFolderGlyphTest, BackgroundIsMagenta) {
    const std::string bmp = ReadArt("folder.bmp");
    ASSERT_EQ(bmp.size(), 578u);
    const unsigned magenta = 0x7C1F;
    // Rows are stored bottom-up, so the first pixel is the bottom-left one: the colour the
    // button treats as transparent.
    EXPECT_EQ(Le16(bmp, 66), magenta);
    // The drawing uses magenta, yellow, olive, white and black, and nothing else.
    static const std::set<unsigned> palette = {magenta, 0x7FE0, 0x4200, 0x7FFF, 0x0000};
    std::set<unsigned> used;
    for (size_t at = 66; at < bmp.size(); at += 2)
        used.insert(Le16(bmp, at));
    EXPECT_EQ(used, palette);
}

// ------------------------------------------------------------------------- ICO

struct IconImage {
    unsigned size, colours, bpp;
    uint32_t bytes;
};
// In directory order; each image is header + palette + XOR bitmap + AND mask.
const IconImage kIconImages[] = {
    {32, 16, 4, 40 + 16 * 4 + 32 * 16 + 32 * 4},
    {48, 0, 8, 40 + 256 * 4 + 48 * 48 + 48 * 8},
    {16, 16, 4, 40 + 16 * 4 + 16 * 8 + 16 * 4},
};

class ArtworkIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ico = ReadArt("quillora.ico");
        ASSERT_EQ(ico.size(), 4846u);
        ASSERT_EQ(Le16(ico, 0), 0u); // reserved
        ASSERT_EQ(Le16(ico, 2), 1u); // icon, not cursor
        ASSERT_EQ(Le16(ico, 4), 3u); // images
    }
    size_t Entry(size_t i) const { return 6 + 16 * i; }
    std::string ico;
};

TEST_F(ArtworkIconTest, DirectoryListsTheThreeImagesBackToBack) {
    uint32_t next = 6 + 16 * 3;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const IconImage& want = kIconImages[i];
        const size_t e = Entry(i);
        EXPECT_EQ(Byte(ico, e), want.size);
        EXPECT_EQ(Byte(ico, e + 1), want.size);
        EXPECT_EQ(Byte(ico, e + 2), want.colours);
        EXPECT_EQ(Byte(ico, e + 3), 0u);
        EXPECT_EQ(Le16(ico, e + 4), 1u); // planes
        EXPECT_EQ(Le16(ico, e + 6), want.bpp);
        EXPECT_EQ(Le32(ico, e + 8), want.bytes);
        EXPECT_EQ(Le32(ico, e + 12), next);
        next += want.bytes;
    }
    EXPECT_EQ(next, ico.size());
}

TEST_F(ArtworkIconTest, EachImageHeaderMatchesItsEntry) {
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const size_t e = Entry(i);
        const uint32_t offset = Le32(ico, e + 12);
        const uint32_t bytes = Le32(ico, e + 8);
        ASSERT_LE(uint64_t{offset} + bytes, ico.size());
        ASSERT_GE(bytes, 40u);
        const unsigned width = Byte(ico, e), height = Byte(ico, e + 1), bpp = Le16(ico, e + 6);
        EXPECT_EQ(Le32(ico, offset), 40u); // BITMAPINFOHEADER
        EXPECT_EQ(Le32Signed(ico, offset + 4), static_cast<int32_t>(width));
        EXPECT_EQ(Le32Signed(ico, offset + 8), static_cast<int32_t>(2 * height)); // XOR + AND
        EXPECT_EQ(Le16(ico, offset + 12), 1u);
        EXPECT_EQ(Le16(ico, offset + 14), bpp);
        EXPECT_EQ(Le32(ico, offset + 16), 0u); // uncompressed
        const uint32_t used = Le32(ico, offset + 32);
        const uint32_t colours = used ? used : 1u << bpp;
        const uint32_t xorStride = (width * bpp + 31) / 32 * 4;
        const uint32_t andStride = (width + 31) / 32 * 4;
        EXPECT_EQ(40 + 4 * colours + (xorStride + andStride) * height, bytes);
    }
}

TEST_F(ArtworkIconTest, MaskedPixelsAreBlack) {
    // Where the AND mask lets the screen through, the XOR bitmap must add nothing.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const IconImage& want = kIconImages[i];
        const size_t image = Le32(ico, Entry(i) + 12);
        const size_t palette = image + 40;
        const size_t xorBits = palette + 4 * (size_t{1} << want.bpp);
        const size_t xorStride = (want.size * want.bpp + 31) / 32 * 4;
        const size_t andBits = xorBits + xorStride * want.size;
        const size_t andStride = (want.size + 31) / 32 * 4;
        unsigned masked = 0;
        for (size_t y = 0; y < want.size; ++y) {
            for (size_t x = 0; x < want.size; ++x) {
                if (!(Byte(ico, andBits + y * andStride + x / 8) & (0x80u >> (x % 8)))) continue;
                ++masked;
                const size_t bit = x * want.bpp;
                unsigned index = Byte(ico, xorBits + y * xorStride + bit / 8);
                if (want.bpp == 4) index = (bit % 8 == 0) ? index >> 4 : index & 0x0F;
                EXPECT_EQ(Le32(ico, palette + 4 * index) & 0xFFFFFFu, 0u)
                    << "pixel " << x << "," << y;
            }
        }
        // The emblem fills the image; at most a one-pixel margin is see-through.
        EXPECT_LE(masked, 4 * want.size);
    }
}

} // namespace
