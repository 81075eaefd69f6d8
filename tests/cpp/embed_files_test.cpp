#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string_view>

namespace zorvane {
extern const std::string_view kEmbedFixture;  // embed_files text, built from ZORVANE_EMBED_FIXTURE
}

TEST(EmbedFiles, TextKeepsEveryByteOfTheFile) {
    std::ifstream in(ZORVANE_EMBED_FIXTURE, std::ios::binary);
    ASSERT_TRUE(in) << ZORVANE_EMBED_FIXTURE;
    std::ostringstream file;
    file << in.rdbuf();
    const std::string expected = file.str();
    // The fixture must hold what this test is about, or an edit to it could quietly weaken the test.
    for (int byte = 0; byte < 256; ++byte) {
        ASSERT_NE(expected.find(static_cast<char>(byte)), std::string::npos) << "the fixture lacks byte " << byte;
    }
    EXPECT_EQ(zorvane::kEmbedFixture.size(), expected.size());
    EXPECT_TRUE(zorvane::kEmbedFixture == expected) << "embedded bytes differ from " << ZORVANE_EMBED_FIXTURE;
}
