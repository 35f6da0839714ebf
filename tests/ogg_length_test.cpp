// The length an Ogg Vorbis file's pages tell agrees with the frames the decoder counts, for
// every sound the game ships; a file that is not Ogg Vorbis tells none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Assets.h"
#include "platform/audio/SoundFile.h"
#include "tests/support/temp_dir.h"

using namespace kamar;

TEST(OggLength, PagesAgreeWithTheDecoderForEveryShippedSound) {
    int files = 0;
    const auto sounds = std::filesystem::path(Assets::path("sounds/suara_klik.ogg")).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(sounds)) {
        if (entry.path().extension() != ".ogg") continue;
        std::string error;
        auto sf = SoundFile::open(entry.path().string(), error);
        ASSERT_TRUE(sf) << entry.path() << ": " << error;
        EXPECT_NEAR(SoundFile::ogg_vorbis_length(entry.path().string()), sf->length(), 1e-3) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(OggLength, NoLengthForWhatIsNotOggVorbis) {
    const kamar::testing::TempDir scratch;
    const std::string& dir = scratch.path;
    const std::string text = dir + "/not_ogg.ogg", truncated = dir + "/cut.ogg";
    std::ofstream(text) << "just some words, no pages";
    {
        // A real file's first kilobyte: its header, but no last page with a granule to read.
        std::ifstream in(Assets::path("sounds/suara_klik.ogg"), std::ios::binary);
        std::string head(20, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        std::ofstream(truncated, std::ios::binary) << head;
    }
    EXPECT_LT(SoundFile::ogg_vorbis_length(text), 0);
    EXPECT_LT(SoundFile::ogg_vorbis_length(truncated), 0);
    EXPECT_LT(SoundFile::ogg_vorbis_length(dir + "/missing.ogg"), 0);
}
