// PNG files written whole (frontends/cairo/png_file.h): what a write leaves at its path and beside
// it. A write that fails part-way, on a full disk or past a file-size limit, is tried on the
// programs themselves (tests/cli_failures.sh).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/cairo/png_file.h"
#include "frontends/cairo/stage_render.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool isPng(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

mode_t modeOf(const fs::path& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

struct Folder {
    fs::path path;
    Folder() {
        std::string name = (fs::temp_directory_path() / "png_file_test.XXXXXX").string();
        path = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    // Whatever lies in the folder besides `expected`: a temporary file left behind.
    std::string leftovers(const std::vector<const char*>& expected) const {
        std::string found;
        for (const auto& entry : fs::directory_iterator(path)) {
            bool known = false;
            for (const char* name : expected) known |= entry.path().filename() == name;
            if (!known) found += entry.path().filename().string() + " ";
        }
        return found;
    }
};

TEST(PngFile, WhatAWriteLeavesAtItsPath) {
    const cairofe::Image icon = cairofe::renderIcon(16);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> before;  // lays out the folder
        const char* path;                             // written, inside the folder
        const char* error;                            // the reason a failed write gives; null: written
        std::function<void(const fs::path&)> after;   // checks the folder
        std::vector<const char*> entries;             // all that the folder holds afterwards
    };
    const Case cases[] = {
        {"a new file, with the mode files are made with", [](const fs::path&) {}, "new.png", nullptr,
         [](const fs::path& d) {
             EXPECT_TRUE(isPng(contents(d / "new.png")));
             EXPECT_EQ(modeOf(d / "new.png"), 0666 & ~currentUmask());
         },
         {"new.png"}},
        {"a file replaced, keeping its mode",
         [](const fs::path& d) {
             std::ofstream(d / "old.png") << "earlier";
             chmod((d / "old.png").c_str(), 0640);
         },
         "old.png", nullptr,
         [](const fs::path& d) {
             EXPECT_TRUE(isPng(contents(d / "old.png")));
             EXPECT_EQ(modeOf(d / "old.png"), 0640u);
         },
         {"old.png"}},
        {"a link kept, the file it points to replaced",
         [](const fs::path& d) {
             std::ofstream(d / "real.png") << "earlier";
             fs::create_symlink("real.png", d / "link.png");
         },
         "link.png", nullptr,
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "link.png"));
             EXPECT_TRUE(isPng(contents(d / "real.png")));
         },
         {"link.png", "real.png"}},
        {"a folder at the path", [](const fs::path& d) { fs::create_directory(d / "dir.png"); }, "dir.png", "Is a directory",
         [](const fs::path& d) { EXPECT_TRUE(fs::is_directory(d / "dir.png")); }, {"dir.png"}},
        {"no folder to put it in", [](const fs::path&) {}, "missing/shot.png", "No such file or directory", [](const fs::path&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Folder folder;
        c.before(folder.path);
        const std::string path = (folder.path / c.path).string();
        std::string error;
        const bool written = cairofe::writePngFile(icon, path, error);
        EXPECT_EQ(written, c.error == nullptr) << error;
        if (c.error) {
            EXPECT_EQ(error, "cannot write " + path + ": " + c.error);
        }
        c.after(folder.path);
        EXPECT_EQ(folder.leftovers(c.entries), "");
    }
}

// A path that is no regular file (a pipe, a device) is written in place: a rename over it would
// put a regular file where the pipe was.
TEST(PngFile, APipeIsWrittenInPlace) {
    const Folder folder;
    const fs::path pipe = folder.path / "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The reader opens first, without waiting, so that the writer's open does not wait; a 16 x 16
    // icon fits in the pipe's buffer.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    EXPECT_TRUE(cairofe::writePngFile(cairofe::renderIcon(16), pipe.string(), error)) << error;
    char head[8] = {};
    EXPECT_EQ(read(reader, head, sizeof head), 8);
    close(reader);
    EXPECT_TRUE(isPng(std::string(head, sizeof head)));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(folder.leftovers({"pipe.png"}), "");
}

}  // namespace
