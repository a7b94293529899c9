// Tests of folder creation through the file system: missing parents made, an existing folder taken as
// it is, and a clear reason when a file stands in the way, on the disk and in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host.h"

namespace {

// Owns one fresh folder per test. An empty path means the folder could not be made, so each test
// asserts on it first.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp overwrites the six X's in the string's own buffer, so path holds the real name
        // afterwards.
        path = (std::filesystem::temp_directory_path() / "folderXXXXXX").string();
        if (::mkdtemp(path.data()) == nullptr) path.clear();
    }
    ~TempDir() {
        // Skipped when nothing was made; otherwise the whole tree goes, even when an assertion
        // ended the test early.
        if (!path.empty()) std::filesystem::remove_all(path);
    }
};

TEST(DiskFolders, MadeWithTheirParentsAndTakenWhenTheyExist) {
    TempDir dir;
    // Stops here on failure, because an empty path would turn nested into "/a/b/c" at the root of
    // the disk.
    ASSERT_FALSE(dir.path.empty());
    platform::DiskFileSystem disk;
    const std::string nested = dir.path + "/a/b/c";
    EXPECT_TRUE(disk.makeDirectory(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(disk.makeDirectory(nested));  // already there
    EXPECT_TRUE(disk.makeDirectory(nested + "/"));
    auto file = disk.openForWriting(nested + "/x.csv");
    ASSERT_NE(file, nullptr);
}

TEST(DiskFolders, AFileInTheWayIsRefusedWithItsReason) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    // The temporary stream closes at the end of this statement, so the file is on the disk before
    // makeDirectory looks.
    std::ofstream(dir.path + "/plain") << "x";
    platform::DiskFileSystem disk;
    EXPECT_FALSE(disk.makeDirectory(dir.path + "/plain"));
    EXPECT_EQ(disk.lastFailure(), "a file of that name is in the way");
    // Here the file stands as a parent, not as the last name, which gives a different reason.
    EXPECT_FALSE(disk.makeDirectory(dir.path + "/plain/below"));
    EXPECT_EQ(disk.lastFailure(), "a part of the path is not a directory");
}

TEST(DiskFolders, AFolderThatCannotBeWrittenIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string locked = dir.path + "/locked";
    std::filesystem::create_directory(locked);
    // Without the write bit the folder can be listed and entered, but nothing can be created in
    // it.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    platform::DiskFileSystem disk;
    // Existing is not enough: unlike the repeated call on nested above, this folder is refused
    // because it is not writable.
    EXPECT_FALSE(disk.makeDirectory(locked));
    EXPECT_EQ(disk.lastFailure(), "permission denied");
    EXPECT_FALSE(disk.makeDirectory(locked + "/inner"));
    EXPECT_EQ(disk.lastFailure(), "permission denied");
    // Gives write access back before dir's destructor removes the tree.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// A file written whole on the disk never goes through a link or a user's file of the name PATH.part.
TEST(DiskFiles, AFileWrittenWholeLeavesALinkBesideItAlone) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string page = dir.path + "/run.html";
    const std::string target = dir.path + "/elsewhere";
    // The link dangles, since target is never created; a write through it would make target
    // appear.
    std::filesystem::create_symlink(target, page + ".part");
    platform::DiskFileSystem disk;
    std::string why;
    ASSERT_TRUE(disk.writeWhole(page, "the page", why)) << why;
    std::ifstream written(page);
    std::string text;
    std::getline(written, text);
    EXPECT_EQ(text, "the page");
    EXPECT_FALSE(std::filesystem::exists(target));
    // is_symlink examines the link itself, whereas exists would follow it and report false.
    EXPECT_TRUE(std::filesystem::is_symlink(page + ".part"));
}

TEST(MemoryFolders, RememberedUnlessAFileHoldsTheName) {
    platform::MemoryFileSystem memory;
    EXPECT_TRUE(memory.makeDirectory("out/job1"));
    EXPECT_TRUE(memory.isDirectory("out/job1"));
    memory.add("taken", "text");
    EXPECT_FALSE(memory.makeDirectory("taken"));
    EXPECT_EQ(memory.lastFailure(), "a file of that name is in the way");
    // A refused call must not leave the name recorded as a folder.
    EXPECT_FALSE(memory.isDirectory("taken"));
}

}  // namespace
