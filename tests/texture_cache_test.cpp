#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "tests/support/temp_dir.h"

using namespace kamar;

namespace {

// A 4x2 picture of one colour, written as a PNG.
void write_solid(const std::string& path, std::uint8_t red) {
    std::vector<std::uint8_t> rgba(4 * 2 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = red;
        rgba[i + 1] = 10;
        rgba[i + 2] = 20;
        rgba[i + 3] = 255;
    }
    ASSERT_TRUE(write_png(path, 4, 2, rgba));
}

std::uint8_t red_of(const std::string& path) {
    std::string error;
    std::shared_ptr<Texture> t = Texture::load(path, error);
    EXPECT_TRUE(t) << error;
    return t ? t->pixels[0] : 0;
}

class DecodedPictureCache : public ::testing::Test {
protected:
    void SetUp() override {
        Texture::forget_decoded();
        path_ = dir_.file("cache.png");
    }
    void TearDown() override { Texture::forget_decoded(); }
    kamar::testing::TempDir dir_;
    std::string path_;
};

}  // namespace

TEST_F(DecodedPictureCache, EachLoadIsItsOwnCopy) {
    write_solid(path_, 200);
    std::string error;
    std::shared_ptr<Texture> first = Texture::load(path_, error);
    ASSERT_TRUE(first) << error;
    first->pixels[0] = 1;
    first->repeat = false;
    std::shared_ptr<Texture> second = Texture::load(path_, error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->pixels[0], 200);
    EXPECT_TRUE(second->repeat);
    EXPECT_EQ(second->width, 4);
    EXPECT_EQ(second->height, 2);
    EXPECT_EQ(second->name, path_);
}

TEST_F(DecodedPictureCache, KeepsThePictureUntilTheFileChanges) {
    write_solid(path_, 200);
    EXPECT_EQ(red_of(path_), 200);
    const auto written = std::filesystem::last_write_time(path_);

    // Same size and time on disk: what was decoded is served, the file is not read again.
    write_solid(path_, 100);
    std::filesystem::last_write_time(path_, written);
    EXPECT_EQ(red_of(path_), 200);

    // A newer time: read again.
    std::filesystem::last_write_time(path_, written + std::chrono::seconds(5));
    EXPECT_EQ(red_of(path_), 100);

    // Emptied: read again.
    write_solid(path_, 50);
    std::filesystem::last_write_time(path_, written + std::chrono::seconds(5));
    EXPECT_EQ(red_of(path_), 100);
    Texture::forget_decoded();
    EXPECT_EQ(red_of(path_), 50);
}

TEST_F(DecodedPictureCache, AFileThatIsGoneIsAnErrorNotAKeptPicture) {
    write_solid(path_, 200);
    EXPECT_EQ(red_of(path_), 200);
    std::filesystem::remove(path_);
    std::string error;
    EXPECT_FALSE(Texture::load(path_, error));
    EXPECT_NE(error.find(path_), std::string::npos) << error;
}

TEST_F(DecodedPictureCache, SizeOnlyReadsTheSizeAndNoPixels) {
    write_solid(path_, 200);
    std::string error;
    std::shared_ptr<Texture> t = Texture::load(path_, error, Texture::Read::size_only);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width, 4);
    EXPECT_EQ(t->height, 2);
    EXPECT_TRUE(t->pixels.empty());
    EXPECT_EQ(t->pixel(0, 0).a, 0.0f);  // no pixels to read, and no crash for asking

    // Not a picture: an error naming the file, as when decoding.
    { std::FILE* f = std::fopen(path_.c_str(), "wb"); ASSERT_TRUE(f); std::fputs("not a picture", f); std::fclose(f); }
    for (Texture::Read read : {Texture::Read::size_only, Texture::Read::pixels}) {
        EXPECT_FALSE(Texture::load(path_, error, read));
        EXPECT_NE(error.find("cannot decode " + path_), std::string::npos) << error;
    }
}

TEST_F(DecodedPictureCache, PicturesDecodedAheadAreServedAndBadFilesStillSayWhy) {
    const std::string second = dir_.file("second.png"), broken = dir_.file("broken.png"),
                      missing = dir_.file("missing.png");
    write_solid(path_, 200);
    write_solid(second, 120);
    { std::FILE* f = std::fopen(broken.c_str(), "wb"); ASSERT_TRUE(f); std::fputs("not a picture", f); std::fclose(f); }
    Texture::decode_ahead({path_, broken, missing});
    Texture::decode_ahead({second});  // added to what is left
    Texture::finish_decoding_ahead();

    // Both decoded before they were asked for: other pixels of the same size and time on disk
    // are not read.
    for (const auto& [path, red] : {std::pair{path_, 200}, std::pair{second, 120}}) {
        SCOPED_TRACE(path);
        const auto written = std::filesystem::last_write_time(path);
        write_solid(path, 30);
        std::filesystem::last_write_time(path, written);
        EXPECT_EQ(red_of(path), red);
    }
    // The files it could not decode are told by the load that asks for them.
    std::string error;
    EXPECT_FALSE(Texture::load(broken, error));
    EXPECT_NE(error.find("cannot decode " + broken), std::string::npos) << error;
    EXPECT_FALSE(Texture::load(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
}
