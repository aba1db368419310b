/*
 * Runs the baker as a separate program on sources written by the test, then checks its output
 * files and its log. `SetUp` provides a template named Tile, tests add sources with `write`, and
 * `bake` reports whether the program succeeded. Sources, output, cache and log all lie under one
 * scratch directory, so a second `bake` within a test meets the results of the first.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Image.h"
#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;

/// Runs the real baker on a small tree of sources.
class BakerTest : public testing::Test {
protected:
    void SetUp() override {
        // The baker inherits this variable, which keeps its cache inside the scratch directory.
        setenv("VOROZIZ_BAKE_CACHE", (root_ / "cache").c_str(), 1);
        write("kit/tile.art",
              R"(<template name="Tile" width="{w}" height="4" density="2"><param w="4" fill=""/>)"
              R"(<rect width="{w}" height="4" fill="{fill}"/></template>)");
    }

    void write(const std::string& source, const std::string& text) const {
        fs::create_directories((root_ / "in" / source).parent_path());
        std::ofstream(root_ / "in" / source) << text;
    }

    std::string read(const std::string& file) const {
        std::ostringstream text;
        text << std::ifstream(root_ / file).rdbuf();
        return text.str();
    }

    bool bake() const {
        // The baker is expected in the same directory as the test program.
        const fs::path baker = fs::read_symlink("/proc/self/exe").parent_path() / "voroziz-bake";
        std::ostringstream command;
        // Streaming a path puts it in quotes, so a space in it survives the shell. The log is
        // overwritten, so it tells of the latest bake alone.
        command << baker << ' ' << root_ / "in" << ' ' << root_ / "out"
                << " >" << root_ / "log"
                << " 2>&1";
        return std::system(command.str().c_str()) == 0;
    }

    rapidjson::Document json(const std::string& text) const {
        rapidjson::Document document;
        // An expectation, since a fatal assertion cannot stand in a function that returns a value.
        EXPECT_FALSE(document.Parse(text.c_str()).HasParseError()) << text;
        return document;
    }

    test::ScratchDirectory scratch_;
    // Depends on `scratch_`, which must stay declared before it.
    fs::path root_ = scratch_.path();
};

TEST_F(BakerTest, PacksFramesWithTheirOwnEdgeAroundThem) {
    // The widths come to 2 + 1*3 = 5 and 2 + 2*3 = 8. At the template's density of 2 these are 10
    // and 16 pixels in the sheet.
    write("plist/sheet/tiles.art",
          R"(<for i="1..2" c="#f00 #00f"><Tile name="t{i}" w="{2 + i*3}" fill="{c}"/></for>)");
    ASSERT_TRUE(bake()) << read("log");

    const auto sheet = engine::Image::decode(read("out/plist/sheet.png")).value();
    const rapidjson::Document list = json(read("out/plist/sheet.plist"));
    for (const auto& [name, width, red] : {std::tuple{"t1.png", 5, 255}, {"t2.png", 8, 0}}) {
        const auto& frame = list["frames"][name];
        const auto& rect = frame["rect"];
        EXPECT_EQ(frame["size"][0].GetInt(), width);
        ASSERT_EQ(rect[2].GetInt(), 2 * width);
        // Starting at -1 and ending at the size itself takes in one pixel beyond each side. It
        // must have the colour of the frame, so that smoothing at an edge cannot mix in a
        // neighbour.
        for (int y = -1; y <= rect[3].GetInt(); ++y) {
            for (int x = -1; x <= rect[2].GetInt(); ++x) {
                const engine::Color pixel = sheet.at(rect[0].GetInt() + x, rect[1].GetInt() + y);
                ASSERT_TRUE(pixel.r == red && pixel.a == 255) << name << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(BakerTest, RedoesOnlyWhatIsOutOfDateAndKeepsTheSizeTableTrue) {
    write("tile.art", R"(<Tile name="Zed" fill="#f00"/>)");
    write("a/gone.svg", R"(<svg width="2" height="2"/>)");
    write("plain.svg", R"(<svg width="2" height="2"/>)");
    ASSERT_TRUE(bake());
    ASSERT_TRUE(bake());
    // A second bake with nothing to do writes nothing.
    EXPECT_EQ(read("log"), "");

    fs::remove(root_ / "in/a/gone.svg");
    // Only the template changes, yet the picture made from it must be redone, while plain.svg is
    // left alone: one of two. The output of the deleted source must go as well.
    write("kit/tile.art", R"(<template name="Tile" width="6" height="6"><param fill=""/></template>)");
    ASSERT_TRUE(bake());
    EXPECT_EQ(read("log"), "Baked 1 of 2 assets.\n");
    EXPECT_FALSE(fs::exists(root_ / "out/a/gone.png"));
    const auto tile = engine::Image::decode(read("out/Zed.png")).value();
    // The new template names no density, so 1.5 applies and 6 units become 9 pixels.
    EXPECT_EQ(tile.width, 9);
    EXPECT_EQ(tile.density, 1.5f);

    const std::string plain = read("out/plain.png");
    // Damage to an output must be noticed although its source is unchanged.
    std::ofstream(root_ / "out/plain.png") << "damaged";
    ASSERT_TRUE(bake());
    EXPECT_EQ(read("out/plain.png"), plain);
    // The table holds sizes in bytes, without the removed picture. plain.png comes before Zed.png,
    // which plain byte order would reverse.
    EXPECT_EQ(read("out/files.tsv"), "res/plain.png\t" + std::to_string(plain.size()) + "\nres/Zed.png\t" +
                                         std::to_string(read("out/Zed.png").size()) + '\n');
}

TEST_F(BakerTest, ExpandsTheStylesOfALayout) {
    write("kit/styles.json",
          R"({"box": {"with": {"c": "green"}, "image": "{c}.png", "z": 1, "children": [{"tag": 1}]}})");
    // Values at the place of use win over those of the style: red over green, and z 2 over 1. The
    // style's own children come before the added ones. The repeat counts `i` from 0, so the copies
    // get the texts "1" and "2" and the positions 2.5 and 5.
    write("Box.csb.json", R"({"use": "box", "with": {"c": "red"}, "z": 2, "children": [
        {"use": "box", "with": {"c": "blue"}, "repeat": 2, "text": "{i + 1}", "pos": ["{(i + 1) * 2.5}", 0]}]})");
    ASSERT_TRUE(bake()) << read("log");
    // Comparing parsed documents ignores spacing and the order of members.
    EXPECT_TRUE(json(read("out/Box.csb")) == json(R"({"image": "red.png", "z": 2, "children": [{"tag": 1},
        {"image": "blue.png", "z": 1, "children": [{"tag": 1}], "text": "1", "pos": [2.5, 0]},
        {"image": "blue.png", "z": 1, "children": [{"tag": 1}], "text": "2", "pos": [5, 0]}]})"))
        << read("out/Box.csb");
}

TEST_F(BakerTest, ABadSourceFailsEveryBakeByName) {
    const struct {
        const char* file;
        const char* text;
        const char* complaint;
    } cases[] = {
        {"open.svg", "<svg width='1' height='1'>\n<g></svg>", "line 2"},
        {"entity.svg", "<svg width='1' height='1'><text>&nothing;</text></svg>", "XML"},
        {"id.svg", "<svg width='1' height='1'><rect fill='url(#nothing)'/></svg>", "nothing has the id"},
        {"formula.svg", "<svg width='{1 + w}' height='1'/>", "unknown name w"},
        {"typo.art", "<Tile name='a' colour='red'/>", "no parameter colour"},
        {"plist/sheet/twice.art", "<Tile name='a'/><Tile name='a'/>", "also made by"},
        {"style.csb.json", R"({"use": "nothing"})", "unknown style"},
        {"bar.sound", "<instrument name='i'/><sound name='s'><play on='i' notes='C4:3 |'/></sound>",
         "bar ends"},
        {"stray.png", "", "not a kind of source"},
    };
    for (const auto& [file, text, complaint] : cases) {
        SCOPED_TRACE(file);
        write(file, text);
        EXPECT_FALSE(bake());
        // The second bake must fail too: a failure may not be remembered as work done.
        EXPECT_FALSE(bake());
        EXPECT_NE(read("log").find(file), std::string::npos) << read("log");
        EXPECT_NE(read("log").find(complaint), std::string::npos) << read("log");
        // Otherwise this source would also fail the cases that follow.
        fs::remove(root_ / "in" / file);
    }
}

}  // namespace
