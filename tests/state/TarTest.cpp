/*
 * Checks which archives TarUtils recognises, what it unpacks and which failures it reports, using
 * one archive from the system's tar command and others assembled by hand. The fixture unpacks into
 * out/cue inside its scratch directory, deep enough that the climbing names tried here would still
 * land where a stray file gets counted.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "Classes/state/TarUtils.h"
#include "engine/io/Files.h"
#include "tests/support/ScratchDirectory.h"

using engine::files;

namespace {

constexpr std::size_t kBlock = 512;

// Leaves the checksum field zero, so extraction must accept that. Passing a size lets the header
// claim more data than follows.
std::string entry(const std::string& name, const std::string& data, char type = '0', std::string size = {}) {
    if (size.empty()) size = fmt::format("{:011o}", data.size());
    std::string header(kBlock, '\0');
    header.replace(0, name.size(), name).replace(124, size.size(), size).replace(257, 5, "ustar");
    header[156] = type;
    // The unsigned negation wraps, and 512 divides its range, so 4 bytes get 508 zeros, while 0 or
    // 512 bytes get none.
    return header + data + std::string(-data.size() % kBlock, '\0');
}

class Tar : public testing::Test {
protected:
    TarUtils::Extraction extract(const std::string& image) {
        return TarUtils::extractAll(image, folder.path("out/cue"));
    }
    std::optional<std::string> extracted(const std::string& name) {
        return files().read(folder.path("out/cue/" + name));
    }

    test::ScratchDirectory folder;
};

}  // namespace

TEST_F(Tar, UnpacksWhatTheTarProgramMade) {
    const std::pair<std::string, std::string> contents[] = {
        {"empty", ""}, {"block", std::string(kBlock, 'b')}, {std::string(100, 'n'), std::string(1300, 'x')}};
    std::string command = "cd " + folder.path() + " && tar --format=ustar -cf all.tar";
    for (const auto& [name, data] : contents) {
        files().write(folder.path(name), data);
        command += ' ' + name;
    }
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string image = files().read(folder.path("all.tar")).value();

    EXPECT_TRUE(TarUtils::isTar(image));
    const TarUtils::Extraction result = extract(image);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.files, 3u);
    for (const auto& [name, data] : contents) EXPECT_EQ(extracted(name), data);

    EXPECT_FALSE(TarUtils::isTar(image.substr(0, kBlock - 1)));
    // The header still has its magic and a plausible name, so only the checksum gives the change
    // away.
    ++image[0];
    EXPECT_FALSE(TarUtils::isTar(image));
}

TEST_F(Tar, WritesNothingOutsideItsDirectory) {
    const TarUtils::Extraction result =
        extract(entry("../up", "x") + entry("./../../up", "x") + entry(folder.path("absolute"), "x") +
                entry("link", "", '2') + entry("..fine..", "kept"));
    EXPECT_EQ(result.files, 1u);
    EXPECT_EQ(extracted("..fine.."), "kept");
    // The two directories and that one file.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(folder.path()), {}), 3);
}

TEST_F(Tar, TheCallerSeesEveryFailure) {
    const std::string good = entry("good", "data");
    // The good entry in front must be counted even though the rest fails. The cut entry keeps 1000
    // - 512 = 488 of its 600 data bytes, and the last two are too short for a header and a full
    // block that is none.
    for (const std::string& rest :
         {entry("sub/", "", '5') + entry("sub/file", "x"), entry("", "x"),
          entry("huge", "x", '0', "777777777777"), entry("cut", std::string(600, 'x')).substr(0, 1000),
          std::string(100, 'h'), std::string(kBlock, 'h')}) {
        const TarUtils::Extraction result = extract(good + rest);
        EXPECT_EQ(result.files, 1u);
        EXPECT_FALSE(result.complete);
    }
    EXPECT_FALSE(TarUtils::extractAll(good, "").complete);
}
