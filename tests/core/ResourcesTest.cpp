/*
 * Checks which resource names are accepted and which file a name without extension resolves to,
 * using a temporary resource root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/Resources.h"

namespace fs = std::filesystem;
using namespace koikoi;

TEST(Resources, SafePaths) {
    for (const char* ok : {"Text/string_ja", "Sprites/Hanga/", "Sprites/Hanga/Rank3/Thumbnail/", "a"})
        EXPECT_TRUE(Resources::IsSafePath(ok)) << ok;
    // An empty part is refused inside a path, though a trailing slash is accepted above.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../b", "a/./b", "a//b", "a\\b"})
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
}

TEST(Resources, TextResolvesTxtBeforeJson) {
    // The root is shared by the whole process, so it is put back at the end for the tests that
    // follow.
    const fs::path saved = Resources::Root();
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("koikoi-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Master");
    fs::create_directories(root / "Text");
    // Each temporary stream closes at the end of its statement, so the content is on disk before
    // it is loaded.
    std::ofstream(root / "Master/HangaMaster.json") << "{\"a\":1}";
    std::ofstream(root / "Text/both.json") << "json";
    std::ofstream(root / "Text/both.txt") << "txt";
    Resources::SetRoot(root);

    EXPECT_EQ(Resources::LoadText("Master/HangaMaster").value_or("?"), "{\"a\":1}");
    EXPECT_EQ(Resources::LoadText("Text/both").value_or("?"), "txt");
    EXPECT_FALSE(Resources::LoadText("Text/missing").has_value());
    EXPECT_FALSE(Resources::LoadText("../Text/both").has_value());

    Resources::SetRoot(saved);
    fs::remove_all(root);
}
