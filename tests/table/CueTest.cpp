/*
 * Tests how cue art is fetched, unpacked, held to limits and shown, and how a cue's figures and
 * strokes behave. Most tests pack an archive, serve it from a loopback server, put a cue on the
 * screen and run ticks; then they read the download events, the cue's width, pixels, labels or the
 * log. The cue list and the log watcher outlive a single cue, so the list is restored before each
 * test and a watcher is removed after use. Where a server stays silent, the tests tick against
 * real time and abort the requests before they wait for the workers again.
 */
#include <fmt/ranges.h>
#include <rapidjson/document.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "Classes/server/ReplyHandlers.h"
#include "Classes/server/ReplyReaders.h"
#include "Classes/state/GameEvents.h"
#include "Classes/table/Cue.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/UiUtils.h"
#include "engine/core/Log.h"
#include "engine/input/EventHub.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/render/Particles.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/Screen.h"
#include "tests/support/Ticks.h"
#include "tests/support/UiTest.h"

using namespace engine;
using test::LoopbackServer;
using test::runSeconds;
using test::runTicks;

namespace {

// The default art of the archives. Its width of 300 and its pure red are what the tests look for
// to tell it from the placeholder.
constexpr char kRedStick[] = R"({"children": [{"name": "shadow"},
    {"name": "cue", "type": "color", "color": "#ff0000", "size": [300, 20], "anchor": [0, 0.5]}]})";

// Overwrites four bytes in place, highest first, as TrueType stores its numbers: 99 << 16 becomes
// 00 63 00 00. The string must already reach past `at + 3`.
void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// Appends the low 16 bits, high byte first, so 0x409 becomes 04 09; anything above 65535 would
// lose its upper part.
void append16(std::string& bytes, std::size_t value) {
    bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value);
}

/// A copy of that TrueType file that calls itself the regular face of `family` (in ASCII), and of a later
/// version than any. Its names are a new table at the end, which the directory points to instead.
std::string impostorOf(const std::string& fontPath, const std::string& family) {
    // A font that cannot be read becomes an empty string, and the bounds-checked reads below then
    // throw instead of making a broken file.
    std::string font = files().read(fontPath).value_or("");
    // The casts to unsigned char matter: a byte of 0x80 or more could otherwise be widened as a
    // negative number and spoil the bits above it.
    const auto get16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(font.at(at)) << 8 |
                                        static_cast<unsigned char>(font.at(at + 1)));
    };
    // The ids are TrueType's for the family, the style, the full name and the PostScript name.
    // They stay in ascending order, as the table's records have to be sorted.
    const std::pair<int, std::string> names[] = {{1, family}, {2, "Regular"}, {4, family}, {6, "Impostor"}};
    std::string records;
    std::string texts;
    for (const auto& [id, text] : names) {
        // Windows platform, Unicode encoding and US English, then the name's id. With the length
        // and the offset below, that makes a record of 12 bytes.
        for (const int field : {3, 1, 0x409, id}) append16(records, field);
        // The length is in bytes of UTF-16, so "Regular" counts 14. The offset is where this text
        // will begin among the texts, so it is taken before the letters are added.
        append16(records, 2 * text.size());
        append16(records, texts.size());
        // A zero byte before each letter makes big-endian UTF-16, which is right for ASCII alone.
        for (const char letter : text) texts += {'\0', letter};
    }
    std::string nameTable;
    // The header holds the format, the number of records and where the texts begin: 6 + 4 * 12 =
    // 54.
    for (const std::size_t field : {std::size_t{0}, std::size(names), 6 + records.size()})
        append16(nameTable, field);
    nameTable += records + texts;

    // Tables start on a multiple of four bytes, so a file of 10 bytes grows to 12. This has to
    // come before the loop, which takes the font's size as the offset of the new table.
    font.resize((font.size() + 3) / 4 * 4);
    constexpr std::size_t kDirectory = 12;
    constexpr std::size_t kRecord = 16;
    constexpr std::uint32_t kVersion99 = 99 << 16;
    // The number of tables is at byte 4 of the file. Each directory record holds a tag, a
    // checksum, an offset and a length, of four bytes each.
    for (std::size_t table = 0; table < get16(4); ++table) {
        const std::size_t record = kDirectory + table * kRecord;
        const std::string tag = font.substr(record, 4);
        const std::size_t offset = get16(record + 8) << 16 | get16(record + 10);
        // The font's revision lies 4 bytes into the "head" table as a 16.16 fixed-point number, so
        // 99 << 16 reads as 99.0.
        if (tag == "head") put32(font, offset + 4, kVersion99);
        if (tag != "name") continue;
        // The old names stay in the file, but with the offset and the length changed nothing in
        // the directory leads to them any more.
        put32(font, record + 8, static_cast<std::uint32_t>(font.size()));
        put32(font, record + 12, static_cast<std::uint32_t>(nameTable.size()));
    }
    return font + nameTable;
}

// Gathers the result of each download event, and has helpers that pack art, serve it and put cues
// on the current screen.
class CueTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The list is static and several tests change its addresses or add to it, so each test
        // starts from the built-in one.
        Cue::restoreDefaultCueList();
        events().listen(screen, GameEvents::kDownloadCsb, [this](const CustomEvent& event) {
            results.push_back(event.get<GameEvents::CueDownload>().result);
        });
    }

    /// Made by the system's tar and gzip.
    static std::string makeArchive(const std::string& members = "cue.csb", const char* layout = kRedStick) {
        const std::string folder = files().writableDirectory() + "art/";
        files().createDirectory(folder + "sub");
        // The note and the forged version go into an archive only when a test names them among the
        // members.
        files().write(folder + "sub/note", "A file in a folder cannot be unpacked.");
        files().write(folder + "version", "forged");
        files().write(folder + "cue.csb", layout);
        // The members go into the shell command unquoted, so that spaces part them into several
        // names; a name must therefore hold no space or shell sign of its own.
        const std::string command = "cd '" + folder + "' && tar --format=ustar -czf cue.tar.gz " + members;
        EXPECT_EQ(std::system(command.c_str()), 0);
        return files().read(folder + "cue.tar.gz").value_or("");
    }

    // The cue is centred on {640, 650}, which is the point where the tests sample the snapshot's
    // colour.
    Cue* show(const CueInfo& info) {
        Cue* cue = Cue::create(info);
        cue->setAnchorType(Cue::AnchorType::Centre);
        cue->setPosition({640, 650});
        screen->addChild(cue);
        return cue;
    }

    /// What became of downloaded art: whether it took the place of the placeholder, and the log's refusals.
    struct Arrival {
        CueInfo info;
        bool shown = false;
        std::vector<std::string> refusals;
    };

    /// Serves an archive of the files named, made beside the layout in "art/", and shows that cue until
    /// its art has arrived. The art of these layouts is 300 wide.
    Arrival showDownloadedArt(int id, const std::string& members, const std::string& layout) {
        Arrival arrival;
        // The watcher writes into a local of this function, so it has to be taken off before the
        // return.
        watchLog([&](std::string_view line) {
            if (line.starts_with("Refused")) arrival.refusals.emplace_back(line);
        });
        const LoopbackServer server([archive = makeArchive(members, layout.c_str())](auto&) {
            return LoopbackServer::Reply{.body = archive};
        });
        arrival.info = {.id = id, .url = server.url("/cue"), .type = CueInfo::Type::Downloaded};
        const Cue* cue = show(arrival.info);
        // Read before any tick has run, while the cue still shows its placeholder.
        const float placeholderLength = cue->size().width;
        // Each tick first waits for the workers, so the reply has been fetched and handed over by
        // the end of the second.
        runTicks(2);
        watchLog({});
        // The width proves something only if the placeholder was not 300 wide as well.
        arrival.shown = cue->size().width == 300 && placeholderLength != 300;
        return arrival;
    }

    /// Visible labels with exactly that text.
    static int countShown(std::string_view text) {
        // Counts instead of searching, since a search could not tell one message from the same
        // message shown twice.
        int count = 0;
        UiUtils::visitNode(director().runningScene(), [&](Node* node) {
            const auto* label = dynamic_cast<Label*>(node);
            count += label && label->isVisibleInTree() && label->text() == text;
        });
        return count;
    }

    // One entry for each download event, 0 for success and -1 for failure, so its length also
    // tells how many views and callers were answered.
    std::vector<int> results;
};

}  // namespace

TEST_F(CueTest, EveryBuiltInCueHasItsArtAndAnUnknownIndexIsTheFirst) {
    ASSERT_EQ(Cue::cueList.size(), 11u);
    for (const CueInfo& info : Cue::cueList) {
        EXPECT_TRUE(Cue::isCueDataDownload(info)) << info.name;
        EXPECT_EQ(Cue::create(info)->getCueInfo().type, CueInfo::Type::BuiltIn) << info.name;
        // Holds the packaged art to the limits for downloaded art, so a limit set lower than the
        // game's own cues need fails here. The count and the bytes of each cue's folder below
        // serve the same end.
        EXPECT_TRUE(loadLayout(Cue::getCsbPath(info), Cue::kMaxArtContent)) << "if it came as a download";
        const std::filesystem::path layout = files().find(Cue::getCsbPath(info));
        unsigned count = 0;
        std::uintmax_t bytes = 0;
        for (const auto& file : std::filesystem::directory_iterator(layout.parent_path())) {
            ++count;
            bytes += file.file_size();
        }
        EXPECT_LE(count, Cue::kMaxArtFiles) << info.name;
        EXPECT_LE(bytes, Cue::kMaxArtBytes) << info.name;
    }
    // An index past the end of the 11 built-in cues falls back to the one with id 0.
    EXPECT_EQ(Cue::create(25)->getCueInfo().id, 0);
}

TEST_F(CueTest, ANewAddressIsFetchedOnceAndShownOnEveryView) {
    const LoopbackServer server(
        [archive = makeArchive()](auto&) { return LoopbackServer::Reply{.body = archive}; });
    // A new address on a built-in cue is enough to have its art fetched when it is shown.
    Cue::cueList[3].url = server.url("/new.tar.gz");
    Cue* first = show(Cue::cueList[3]);
    Cue* second = show(Cue::cueList[3]);
    // The third ask for the same archive, after those of the two views; all of them have to share
    // one request and one event.
    Cue::downloadAllCueFile(true);
    runTicks(2);

    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(results, std::vector{0});
    EXPECT_EQ(first->size().width, 300);
    EXPECT_EQ(second->size().width, 300);
    EXPECT_EQ(test::colorAt(test::snapshot(), {640, 650}), colors::kRed);
    EXPECT_TRUE(Cue::isCueDataDownload(Cue::cueList[3]));

    // Stored art counts only for the address it came from, so a changed query string alone makes
    // it out of date.
    Cue::cueList[3].url += "?v2";
    EXPECT_FALSE(Cue::isCueDataDownload(Cue::cueList[3]));
}

TEST_F(CueTest, ACueOnTheTableHurriesTheCataloguesFetchOfItsArtAndOneOutOfSightInAListLetsItWait) {
    for (const bool inList : {false, true}) {
        // Requests for anything but the art are never answered, so each keeps its place at the
        // host until it is aborted.
        const LoopbackServer server([archive = makeArchive()](const auto& request) {
            return request.path == "/art" ? LoopbackServer::Reply{.body = archive}
                                          : LoopbackServer::Reply{.silent = true};
        });
        Cue::restoreDefaultCueList();
        results.clear();
        // The first ones hold the places that the catalogue's downloads may take at that host.
        for (int id = 100; id < 100 + http::kMostDownloadsPerHostForBackground; ++id)
            Cue::cueList.push_back({.id = id, .url = server.url("/" + std::to_string(id))});
        Cue::cueList.push_back({.id = 99, .url = server.url("/art")});
        Cue::downloadAllCueFile(true);
        Cue* shown = inList ? Cue::createInList(Cue::cueList.back()) : show(Cue::cueList.back());
        if (inList) {
            // A row that the list hides while it is out of sight.
            shown->setVisible(false);
            screen->addChild(shown);
        }
        const float placeholderLength = shown->size().width;

        // The workers are held up by the silent requests, so waiting for them would not end in
        // time. The list case expects nothing and gives up after 0.5 s; the other has up to 5 s
        // but stops at the first event.
        const double waited = test::tickUntil([&] { return !results.empty(); }, inList ? 0.5 : 5);
        EXPECT_EQ(results, inList ? std::vector<int>{} : std::vector{0})
            << inList << " after " << waited << " s";
        EXPECT_EQ(shown->size().width, inList ? placeholderLength : 300) << inList;
        // The negated flag adds 1 for the cue on the table, whose own request goes out beyond the
        // places that the background downloads hold.
        EXPECT_EQ(server.requests().size(), http::kMostDownloadsPerHostForBackground + !inList) << inList;
        // Ends the silent requests, so that the ticks after it can wait for the workers and the
        // server can go out of scope.
        http::abortAll();
        runTicks(2);
    }
}

TEST_F(CueTest, ABadDownloadFailsAndLeavesNoVersion) {
    const std::string good = makeArchive();
    // The bad replies fail at different stages: the status, the gzip header, the end of the data,
    // the unpacking and the size. In "/unwritable" the forged version comes first, so that a file
    // by that name would be left behind if unpacking wrote members before it had checked them all.
    const std::map<std::string, LoopbackServer::Reply> replies{
        {"/missing", {.status = 404, .body = good}},
        {"/not-gzip", {.body = "<html>"}},
        {"/cut-short", {.body = good.substr(0, good.size() / 2)}},
        {"/unwritable", {.body = makeArchive("version cue.csb sub/note")}},
        // Longer than any archive of art, though it starts as one, so it is cut off as it comes.
        {"/overlong", {.body = good + std::string(3 << 20, '\0')}},
    };
    const LoopbackServer server([&](const auto& request) { return replies.at(request.path); });
    std::vector<std::string> urls{"file://" + files().writableDirectory() + "art/cue.tar.gz"};
    for (const auto& [path, reply] : replies) urls.push_back(server.url(path));

    for (const std::string& url : urls) {
        const CueInfo info{.id = 40, .url = url, .type = CueInfo::Type::Downloaded};
        // All addresses share the id 40 and so the same folder; clearing the results leaves just
        // the event of this address to compare.
        results.clear();
        show(info);
        runTicks(2);
        EXPECT_EQ(results, std::vector{-1}) << url;
        EXPECT_FALSE(files().exists(Cue::getTexturePath(info) + "version")) << url;
    }
    EXPECT_TRUE(showsText("Failed to download texture for cue 40"));
}

TEST_F(CueTest, AMissingOrRefusedArchiveIsFetchedOnceInARunAndToldAtEveryAsk) {
    const LoopbackServer server([](const auto& request) {
        return request.path == "/missing" ? LoopbackServer::Reply{.status = 404}
                                          : LoopbackServer::Reply{.body = "<html>"};
    });
    for (const char* path : {"/missing", "/refused"}) {
        const CueInfo info{.id = 40, .url = server.url(path), .type = CueInfo::Type::Downloaded};
        results.clear();
        show(info);
        runTicks(2);
        // This view comes after the failure is known and the direct ask follows it. Each gets its
        // own -1, which with the first makes three, yet the server sees one request for each path.
        show(info);
        Cue::downloadCueFile(info);
        runTicks(2);
        EXPECT_EQ(results, (std::vector{-1, -1, -1})) << path;
    }
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(CueTest, AnArchiveWithABrokenLayoutLeavesThePlaceholder) {
    // The layout "{}" is valid JSON with no nodes in it, so the archive unpacks well and only the
    // loading of the art fails.
    const LoopbackServer server(
        [archive = makeArchive("cue.csb", "{}")](auto&) { return LoopbackServer::Reply{.body = archive}; });
    show({.id = 40, .url = server.url("/cue"), .type = CueInfo::Type::Downloaded});
    // Taken before any tick, as the colour that has to be there still once the download has ended.
    const Color placeholder = test::colorAt(test::snapshot(), {640, 650});
    runTicks(2);
    EXPECT_TRUE(showsText("Download cue success, but Failed to load."));
    EXPECT_EQ(test::colorAt(test::snapshot(), {640, 650}), placeholder);
}

TEST_F(CueTest, DownloadedArtMayHavePicturesAsLargeAsThePackagedOnesNeed) {
    constexpr char kPictured[] = R"({"children": [{"name": "shadow"},
        {"name": "cue", "type": "sprite", "image": "./art.png", "anchor": [0, 0.5]}]})";
    std::vector<std::string> refusals;
    watchLog([&](std::string_view line) {
        if (line.starts_with("Refused the picture")) refusals.emplace_back(line);
    });
    for (const int length : {Cue::kMaxArtSide, Cue::kMaxArtSide + 1}) {
        const std::string folder = files().writableDirectory() + "art/";
        files().createDirectory(folder);
        // Only the length changes, and the height of 3 keeps the file small, so the limit on a
        // side is all that can refuse the picture.
        files().write(folder + "art.png", test::pictureFile(test::PictureFile::Png, length, 3));
        const LoopbackServer server([archive = makeArchive("cue.csb art.png", kPictured)](auto&) {
            return LoopbackServer::Reply{.body = archive};
        });
        // Gives the two lengths ids of their own: 1024 is cue 40 and 1025 is cue 41, which is the
        // folder named in the refusal below.
        const int id = 40 + length % 2;
        const Cue* cue = show({.id = id, .url = server.url("/cue"), .type = CueInfo::Type::Downloaded});
        const float placeholderLength = cue->size().width;
        runTicks(2);
        EXPECT_EQ(cue->size().width, length > Cue::kMaxArtSide ? placeholderLength : length) << length;
    }
    watchLog({});
    EXPECT_TRUE(showsText("Download and load cue success!"));
    EXPECT_TRUE(showsText("Download cue success, but Failed to load."));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals[0].find("cue/41/art.png: its header declares 1025 by 3 pixels"), std::string::npos);
}

TEST_F(CueTest, AStrokeSurvivesAChangeOfCueAndRefusesASecond) {
    Cue* cue = show(Cue::cueList[0]);
    std::string steps;
    // The three times add up to 0.5 s. The checks at 0.3 s and 0.6 s therefore fall within the
    // stroke and after its end.
    cue->runShotAction([&] { steps += "hit "; }, [&] { steps += "end"; }, 0.1f, 0.2f, 0.2f);
    cue->runShotAction([&] { steps += "second "; }, {}, 0.1f, 0.2f, 0.2f);
    // Holding a reference keeps the old node alive, so its address cannot be given to the new
    // stick and make the comparison at the end misleading.
    const Ptr<Node> oldStick = cue->children().front();
    // Both calls come in the middle of the stroke and have to wait: the cue stays visible until
    // the end and takes its new art only then.
    cue->setCueId(5);
    cue->hide();
    runSeconds(0.3f);
    EXPECT_TRUE(cue->isVisible());

    runSeconds(0.3f);
    EXPECT_EQ(steps, "hit end");
    EXPECT_FALSE(cue->isShooting() || cue->isVisible());
    EXPECT_NE(cue->children().front(), oldStick) << "the new art shows after the stroke";
    EXPECT_FLOAT_EQ(cue->getSightLineBallLength(), 75);
}

TEST_F(CueTest, DownloadedArtHoldsNoMoreNodesOrParticlesThanACueNeeds) {
    // Cases sit at a limit and just past it: 96 + 4 = 100 nodes load and 101 do not. Likewise 260
    // + 240 = 500 particles load, while 251 + 250 = 501 are refused though neither system is over
    // 260 by itself.
    struct Case {
        int plainNodes;
        std::vector<int> systems;
        std::string refusal;
    };
    // Each layout has four nodes more: its root, the shadow, the cue and the group of particle systems.
    const Case cases[] = {
        {96, {}, ""},
        {97, {}, "more than 100 nodes"},
        {0, std::vector(20, 25), ""},
        {0, std::vector(21, 1), "more than 20 particle systems"},
        {0, {260, 240}, ""},
        {0, {261}, "a particle system of 261 particles, more than 260"},
        {0, {251, 250}, "more than 500 particles"},
    };
    const std::string folder = files().writableDirectory() + "art/";
    files().createDirectory(folder);
    int id = 40;
    for (const auto& [plainNodes, systems, refusal] : cases) {
        std::string members = "cue.csb";
        std::string children = R"({"name": "shadow"}, {"name": "cue", "type": "color", "size": [300, 20]})";
        for (int i = 0; i < plainNodes; ++i) children += ", {}";
        std::string group;
        for (std::size_t i = 0; i < systems.size(); ++i) {
            const std::string file = fmt::format("p{}.plist", i);
            files().write(folder + file, fmt::format(R"({{"count": {}, "life": 0.5}})", systems[i]));
            members += " " + file;
            // The comma goes before each item but the first, as JSON allows none after the last.
            group += fmt::format(R"({}{{"type": "particles", "file": "./{}"}})", i ? ", " : "", file);
        }
        children += R"(, {"name": "particle", "children": [)" + group + "]}";
        // A new id for each case gives it a folder of its own, so art from an earlier case cannot
        // stand in for it.
        const Arrival arrival = showDownloadedArt(id++, members, "{\"children\": [" + children + "]}");

        const std::string label =
            fmt::format("{} plain nodes, systems of {}", plainNodes, fmt::join(systems, ", "));
        EXPECT_EQ(arrival.shown, refusal.empty()) << label;
        std::vector<std::string> expected;
        if (!refusal.empty())
            expected.push_back("Refused the layout " + Cue::getCsbPath(arrival.info) + ": it holds " +
                               refusal);
        EXPECT_EQ(arrival.refusals, expected) << label;
    }
}

TEST_F(CueTest, DownloadedArtIsMadeOfNoMoreFilesOrBytesThanACueNeeds) {
    const auto& limits = Cue::kMaxArtContent;
    // Spaces after the JSON bring a file to exactly that many bytes.
    const auto padded = [](std::string json, std::int64_t bytes) {
        // The size asked for must be no less than the JSON's own; a smaller one would wrap round
        // to a huge count and throw.
        return json + std::string(bytes - json.size(), ' ');
    };
    const auto particleFile = [&](std::int64_t bytes) { return padded(R"({"count": 1})", bytes); };
    const auto fontFile = [&](std::int64_t bytes) {
        return padded(R"({"texture": "g.png", "lineHeight": 8, "glyphs": {"A": {"rect": [0, 0, 8, 8]}}})",
                      bytes);
    };
    // Empty files add to the archive's count but not to its bytes, which keeps the two limits
    // apart. The layout is a file too, so the case at the limit asks for one fewer.
    const auto emptyFiles = [](unsigned count) {
        std::vector<std::pair<std::string, std::string>> members;
        for (unsigned i = 0; i < count; ++i) members.emplace_back(fmt::format("f{}", i), "");
        return members;
    };
    constexpr char kSystem[] = R"(, {"type": "particles", "file": "./p.plist"})";
    constexpr char kBitmapText[] = R"(, {"type": "bitmapText", "font": "./f.fnt", "text": "A"})";
    using Members = std::vector<std::pair<std::string, std::string>>;
    /// One limit, tried at its value and one past it (`over` 0 or 1).
    struct Limit {
        std::string what;
        std::function<Members(int over)> members;
        std::string children;
        /// Of the layout, when it is padded.
        std::function<std::int64_t(int over)> layoutBytes;
        /// A part of the one line that the log gives one past the limit.
        std::string refusal;
    };
    const auto none = [](int) { return Members{}; };
    const auto unpadded = [](int) { return std::int64_t{0}; };
    const Limit kLimits[] = {
        {"the layout's bytes", none, "", [&](int over) { return limits.layoutBytes + over; },
         fmt::format("it holds {} bytes, more than {}", limits.layoutBytes + 1, limits.layoutBytes)},
        {"a particle file's bytes",
         [&](int over) {
             return Members{{"p.plist", particleFile(limits.particleFileBytes + over)}};
         },
         kSystem, unpadded,
         fmt::format("it holds a particle file of {} bytes", limits.particleFileBytes + 1)},
        {"a bitmap font's bytes",
         [&](int over) {
             return Members{{"f.fnt", fontFile(limits.fontFileBytes + over)},
                            {"g.png", test::pictureFile(test::PictureFile::Png, 8, 8)}};
         },
         kBitmapText, unpadded, fmt::format("it holds a bitmap font of {} bytes", limits.fontFileBytes + 1)},
        {"the archive's files", [&](int over) { return emptyFiles(Cue::kMaxArtFiles - 1 + over); }, "",
         unpadded, fmt::format(": it holds {} files", Cue::kMaxArtFiles + 1)},
        {"the archive's bytes",
         [&](int over) {
             // The layout is padded to its own limit, and this file fills the rest: layoutBytes +
             // (kMaxArtBytes - layoutBytes) + over is exactly the limit, or one byte past it.
             return Members{{"pad", std::string(Cue::kMaxArtBytes - limits.layoutBytes + over, 'x')}};
         },
         "", [&](int) { return limits.layoutBytes; },
         fmt::format("it holds 2 files of {} bytes", Cue::kMaxArtBytes + 1)},
    };
    struct Case {
        std::string label;
        Members members;
        std::string children;
        std::int64_t layoutBytes;
        std::string refusal;  ///< Empty when the art loads.
    };
    std::vector<Case> cases;
    for (const Limit& limit : kLimits) {
        // Each limit is tried from both sides, so a check that is off by one fails whichever way
        // it errs.
        for (const int over : {0, 1}) {
            cases.push_back({limit.what + (over ? " past the limit" : " at the limit"), limit.members(over),
                             limit.children, limit.layoutBytes(over), over ? limit.refusal : ""});
        }
    }
    const std::string folder = files().writableDirectory() + "art/";
    files().createDirectory(folder);
    int id = 40;
    for (const auto& [label, members, children, layoutBytes, refusal] : cases) {
        std::string names = "cue.csb";
        for (const auto& [name, bytes] : members) {
            // Files of earlier cases stay in the folder, but tar packs only the names listed for
            // this one.
            files().write(folder + name, bytes);
            names += " " + name;
        }
        std::string layout =
            R"({"children": [{"name": "shadow"}, {"name": "cue", "type": "color", "size": [300, 20]})" +
            children + "]}";
        // Zero means that the layout goes out at its natural length.
        if (layoutBytes > 0) layout = padded(layout, layoutBytes);
        const Arrival arrival = showDownloadedArt(id++, names, layout);

        EXPECT_EQ(arrival.shown, refusal.empty()) << label;
        const std::vector<std::string>& refusals = arrival.refusals;
        if (refusal.empty()) {
            EXPECT_EQ(refusals, std::vector<std::string>{}) << label;
        } else {
            // A failed expectation does not end the test, so the guard below keeps it from reading
            // the first line of an empty list and lets the other cases run.
            EXPECT_EQ(refusals.size(), 1u) << label;
            if (!refusals.empty()) {
                EXPECT_NE(refusals[0].find(refusal), std::string::npos) << label << ": " << refusals[0];
            }
        }
        // An archive refused as a whole has to leave no folder. A refusal of the layout comes
        // after the unpacking, so those cases are left out here.
        if (refusals.size() == 1 && refusals[0].starts_with("Refused the archive")) {
            EXPECT_FALSE(files().isDirectory(Cue::getTexturePath(arrival.info)))
                << label << ": nothing is written";
        }
    }
}

TEST_F(CueTest, DownloadedParticlesAreNoLargerNorFasterThanACueNeeds) {
    const auto& limits = Cue::kMaxArtContent;
    // The file as written, and the settings that the running particles should end up with. Modest
    // figures come through unchanged and a missing end size keeps its marker; the huge ones are
    // cut to the limit, with the sign of a negative variance kept.
    struct Case {
        std::string file;
        Varied<float> startSize, endSize;
        float rate;
    };
    const Case cases[] = {
        {R"({"startSize": [15, 6], "endSize": 2, "rate": 40})", {15, 6}, {2, 0}, 40},
        {R"({"startSize": [12, 2]})", {12, 2}, {ParticleSettings::kSameAsStart, 0}, 0},
        {R"({"startSize": [100000, 100000], "endSize": [100000, -100000], "rate": 1000000})",
         {limits.particleSize, limits.particleSize},
         {limits.particleSize, -limits.particleSize},
         limits.particleRate},
    };
    const std::string folder = files().writableDirectory() + "art/";
    files().createDirectory(folder);
    int id = 40;
    for (const auto& [file, startSize, endSize, rate] : cases) {
        files().write(folder + "p.plist", file);
        const LoopbackServer server(
            [archive = makeArchive("cue.csb p.plist", R"({"children": [{"name": "shadow"},
            {"name": "cue", "type": "color", "size": [300, 20]},
            {"name": "sparks", "type": "particles", "file": "./p.plist"}]})")](auto&) {
                return LoopbackServer::Reply{.body = archive};
            });
        Cue* cue = show({.id = id++, .url = server.url("/cue"), .type = CueInfo::Type::Downloaded});
        runTicks(2);

        auto* sparks = dynamic_cast<Particles*>(findVisible("sparks"));
        ASSERT_TRUE(sparks) << file;
        const ParticleSettings& settings = sparks->settings();
        EXPECT_EQ(settings.startSize.base, startSize.base) << file;
        EXPECT_EQ(settings.startSize.variance, startSize.variance) << file;
        EXPECT_EQ(settings.endSize.base, endSize.base) << file;
        EXPECT_EQ(settings.endSize.variance, endSize.variance) << file;
        EXPECT_EQ(settings.rate, rate) << file;
        // Takes this case's "sparks" off the screen, so the next search cannot find them if the
        // next art fails to load.
        cue->removeFromParent();
    }
}

TEST_F(CueTest, AFontThatComesWithArtServesThatArtAlone) {
    // A row of "i" is narrow in a proportional font and wide in a monospaced one, so the width
    // alone tells which font drew it.
    constexpr char kLetters[] = "iiiiiiii";
    const auto regularWidth = [&] { return Label::create(kLetters, Fonts::kRegular, 30)->size().width; };
    // Measured before the art arrives, as the width that the game's own text must still have
    // afterwards.
    const float regular = regularWidth();
    const std::string folder = files().writableDirectory() + "art/";
    files().createDirectory(folder);
    // Its letters are all as wide as an "m".
    files().write(
        folder + "face.ttf",
        impostorOf("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf", "Liberation Sans"));
    const std::string layout = fmt::format(R"({{"children": [{{"name": "shadow"}},
        {{"name": "cue", "type": "color", "size": [300, 20]}},
        {{"name": "price", "type": "text", "text": "{}", "font": "./face.ttf", "fontSize": 30}}]}})",
                                           kLetters);
    const LoopbackServer server([archive = makeArchive("cue.csb face.ttf", layout.c_str())](auto&) {
        return LoopbackServer::Reply{.body = archive};
    });
    show({.id = 40, .url = server.url("/cue"), .type = CueInfo::Type::Downloaded});
    runTicks(2);

    const Node* price = findVisible("price");
    ASSERT_TRUE(price);
    EXPECT_GT(price->size().width, 2 * regular) << "the art's own label is in its font";
    // Makes a fresh label, so it would show if the font from the art had been picked up for the
    // whole game under its borrowed family name.
    EXPECT_EQ(regularWidth(), regular) << "the game's own text is not";
}

TEST_F(CueTest, ACataloguesFiguresAreHeldToTheShopsBarsAndTheLinesMadeOfThemNeverOverflow) {
    // The figure in the reply and what it is held to, from 0 to 200. The largest and the smallest
    // int are there to bring out any overflow on the way.
    const std::pair<const char*, int> cases[] = {
        {"150", 150}, {"-5", 0}, {"2147483647", 200}, {"-2147483648", 0}};
    for (const auto& [number, held] : cases) {
        // The argument {0} is used four times, so the line's length and the cue's three figures
        // are all the same number.
        const std::string reply = fmt::format(
            R"({{"length_line":{0},"all":[{{"id":1,"strength":{0},"length":{0},"friction":{0}}}]}})", number);
        rapidjson::Document document;
        ASSERT_TRUE(parseJson(document, reply));
        LoginData login;
        readLoginData(login, document);
        getCueList(login.all);

        Cue* cue = Cue::create(*Cue::getCueInfoById(1));
        cue->aimingLineAddition = login.length_line;
        // Figures are in hundredths: 150 gives 1.5. The ball line is then 50 * (1.5 + 1.5) = 150,
        // as the cue's own aim and the addition count alike.
        const auto rating = static_cast<float>(held) / 100;
        EXPECT_FLOAT_EQ(cue->getSightLineBallLength(), 50 * 2 * rating) << number;
        EXPECT_FLOAT_EQ(cue->getSightLineCushionLength(), 25 * 2 * rating) << number;
        // The normal line leaves the addition out, so it is half of the first one: 75 for a figure
        // of 150.
        EXPECT_FLOAT_EQ(cue->getNormalSightLineBallLength(), 50 * rating) << number;
        EXPECT_FLOAT_EQ(cue->getShotVecAddition({1, 0}).x, rating) << number;
        EXPECT_FLOAT_EQ(cue->getForceAddition(1), 0.8f * rating) << number;
    }

    // Whatever the figures, their sum is no int.
    Cue* vast = Cue::create(CueInfo{.aim = INT_MAX});
    vast->aimingLineAddition = INT_MAX;
    // The expected length is about 2.1e9. A sum made in int would typically wrap to -2 and give a
    // length of -1.
    EXPECT_FLOAT_EQ(vast->getSightLineBallLength(), 50 * (2.0f * INT_MAX) / 100);
}

TEST_F(CueTest, AFailedDownloadIsToldOnceByAViewOfThatCue) {
    const LoopbackServer server([](auto&) { return LoopbackServer::Reply{.status = 404}; });
    // Views of other cues, which get the same event and must not speak of it. The two views of the
    // missing cue below have to share a single message.
    for (const int id : {1, 2}) show(Cue::cueList[id]);
    const CueInfo missing{.id = 40, .url = server.url("/40"), .type = CueInfo::Type::Downloaded};
    show(missing);
    show(missing);
    runTicks(2);
    ASSERT_EQ(results, std::vector{-1});
    EXPECT_EQ(countShown("Failed to download texture for cue 40"), 1);

    // With no view of it, no one speaks of it.
    results.clear();
    // The event is sent all the same, so the code that asked learns of the failure although no
    // view tells the player.
    Cue::downloadCueFile({.id = 41, .url = server.url("/41")});
    runTicks(2);
    ASSERT_EQ(results, std::vector{-1});
    EXPECT_EQ(countShown("Failed to download texture for cue 41"), 0);
}

TEST_F(CueTest, ACueThatStaysInSightInTheShopGetsItsArtAheadOfTheCataloguesSilentDownloads) {
    const LoopbackServer server([archive = makeArchive()](const auto& request) {
        return request.path == "/art" ? LoopbackServer::Reply{.body = archive}
                                      : LoopbackServer::Reply{.silent = true};
    });
    // Fills the places open to background downloads with requests that are never answered, so the
    // art queued after them cannot start as part of the catalogue.
    for (int id = 100; id < 100 + http::kMostDownloadsPerHostForBackground; ++id)
        Cue::cueList.push_back({.id = id, .url = server.url("/" + std::to_string(id))});
    Cue::cueList.push_back({.id = 99, .url = server.url("/art")});
    Cue::downloadAllCueFile(true);
    // A row of the shop that a scroll passes over, then hides as it leaves the view, lets its art wait.
    Cue* row = Cue::createInList(Cue::cueList.back());
    screen->addChild(row);
    // Ticks of their own: a run of ticks would wait for the silent downloads to end.
    for (int tick = 0; tick < 6; ++tick) director().tick();
    row->setVisible(false);
    // The condition is never met, so this runs for the full half second, long enough for a request
    // to show if the hidden row had made one.
    test::tickUntil([] { return false; }, 0.5);
    EXPECT_TRUE(results.empty());
    // The count is that of the silent downloads alone: six ticks in view were too few for the row
    // to ask for its art ahead of them.
    EXPECT_EQ(server.requests().size(), http::kMostDownloadsPerHostForBackground);

    // Back in view, and left there, it gets its art.
    row->setVisible(true);
    // The row is not touched again while the ticks run, so staying in sight is all that can bring
    // its art forward.
    const double waited = test::tickUntil([&] { return !results.empty(); }, 5);
    EXPECT_EQ(results, std::vector{0}) << "after " << waited << " s";
    EXPECT_EQ(row->size().width, 300);
    // Without this the ticks below would wait on the silent requests.
    http::abortAll();
    runTicks(2);
}
