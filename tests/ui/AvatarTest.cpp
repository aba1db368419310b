/*
 * Runs avatar views against a small local server, the picture cache and player records, and checks
 * what they show, what they request and what they leave on disk. SetUp makes one picture, the
 * server hands it out, and addView puts a view on the screen and notes its outcome in `answers`.
 * Downloads and decoding finish during ticks, so a test starts its views, runs ticks and then
 * compares answers, states and request counts. Tests that leave requests hanging call them off and
 * tick again before they end.
 */
#include <algorithm>
#include <map>

#include "Classes/state/GameEvents.h"
#include "Classes/ui/Avatar.h"
#include "Classes/ui/UiUtils.h"
#include "Classes/ui/WebPicture.h"
#include "engine/core/Log.h"
#include "engine/core/TaskPool.h"
#include "engine/input/EventHub.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/Ticks.h"
#include "tests/support/UiTest.h"

using namespace engine;
using namespace test;

namespace {

class AvatarTest : public UiTest {
protected:
    // The failed addresses are kept in a static member that outlives a test, so it is emptied
    // here; an address that failed before would be refused without a request. The picture is twice
    // as wide as high so that cropping shows.
    void SetUp() override {
        UiTest::SetUp();
        Avatar::_failedUrls.clear();
        const std::string path = files().writableDirectory() + "face.png";
        Image::filled(200, 100, colors::kRed).savePng(path);
        picture = files().read(path).value();
    }

    // The screen holds the view, so the pointer is good while the view stays there. Each callback
    // adds one letter, which makes `answers` a record of both the number and the order of the
    // outcomes.
    Avatar* addView(const std::string& url) {
        Avatar* view = Avatar::create();
        screen->addChild(view);
        view->setUrl(url, false, [this](bool loaded) { answers += loaded ? 'y' : 'n'; });
        return view;
    }

    static std::string cacheFile(const std::string& url) {
        return files().writableDirectory() + "tmp/" + Avatar::getImageFileNameFromUrl(url);
    }

    std::string picture;
    std::string answers;
    // The handler reads `picture` when a request arrives, so the server can be built before SetUp
    // has filled it. The first 40 bytes of the PNG, sent for /junk, do not make a decodable
    // picture.
    LoopbackServer server{[this](const LoopbackServer::Request& request) -> LoopbackServer::Reply {
        if (request.path == "/junk") return {.body = picture.substr(0, 40)};
        if (request.path.starts_with("/silent")) return {.silent = true};
        return request.path == "/face" ? LoopbackServer::Reply{.body = picture}
                                       : LoopbackServer::Reply{.status = 404};
    }};
};

// Twelve views ask for one address: `first`, one that is removed, one switched to a packaged
// picture, and nine from the loop (rows 3 to 11). The removed and the switched one no longer wait,
// so 12 - 2 = 10 answers are due from a single request.
TEST_F(AvatarTest, OneDownloadAnswersTheViewsThatStillWaitAndFillsTheCache) {
    constexpr int kRows = 12;
    const std::string url = server.url("/face");
    const Avatar* first = addView(url);
    addView(url)->removeFromParent();
    Avatar* changed = addView(url);
    changed->setLocalIndex(3);
    for (int row = 3; row < kRows; ++row) addView(url);
    EXPECT_EQ(first->state, Avatar::State::Loading);
    EXPECT_EQ(first->sprite->frame(), frames().get("kelto_avatar_default.png"));

    runTicks(10);
    EXPECT_EQ(answers, std::string(kRows - 2, 'y'));
    EXPECT_EQ(server.requests().size(), 1u);
    // The middle square of 200 by 100 has the side 100 and its left edge at (200 - 100) / 2 = 50.
    EXPECT_EQ(first->sprite->textureRect(), Rect(50, 0, 100, 100));
    EXPECT_FLOAT_EQ(first->sprite->bounds().width, first->size().width);
    EXPECT_EQ(changed->sprite->frame(), frames().get("kelto_avatar_03.png"));

    // The file decodes on a worker, and the default shows until it has.
    textures().clear();
    const Avatar* later = addView(url);
    EXPECT_EQ(later->state, Avatar::State::Loading);
    EXPECT_EQ(later->sprite->frame(), frames().get("kelto_avatar_default.png"));
    runTicks(10);
    EXPECT_EQ(later->state, Avatar::State::Shown);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(AvatarTest, OnlyWebAddressesAreFetched) {
    // The last address names a file that SetUp did write, so it is refused for its kind and not
    // because nothing is there. No tick runs before the answers are compared, so the callbacks
    // come from within setUrl.
    for (const std::string& url : {std::string(), std::string("-1"), std::string("../../x"),
                                   "file://" + files().writableDirectory() + "face.png"}) {
        EXPECT_EQ(addView(url)->state, Avatar::State::Missing) << url;
    }
    EXPECT_EQ(answers, "nnnn");
    EXPECT_FALSE(files().isDirectory(files().writableDirectory() + "tmp"));
}

TEST_F(AvatarTest, ADamagedCacheFileIsFetchedAgain) {
    const std::string url = server.url("/face");
    files().createDirectory(files().writableDirectory() + "tmp");
    ASSERT_TRUE(files().write(cacheFile(url), "not a picture"));
    addView(url);
    runTicks(10);
    EXPECT_EQ(answers, "y");
    EXPECT_EQ(files().read(cacheFile(url)), picture);
}

TEST_F(AvatarTest, SilentAddressesHoldUpNoCachedPicture) {
    // These are twice as many hanging downloads as the pool has threads. If each held a thread,
    // none would be left to decode the cached file.
    for (int i = 0; i < 2 * TaskPool::parallelThreads(); ++i)
        addView(server.url("/silent" + std::to_string(i)));
    const std::string url = server.url("/face");
    files().createDirectory(files().writableDirectory() + "tmp");
    ASSERT_TRUE(files().write(cacheFile(url), picture));
    addView(url);
    const double waited = tickUntil([&] { return !answers.empty(); }, 5);
    EXPECT_EQ(answers, "y") << "after " << waited << " s";
    // The silent requests are still open, so they are called off and ticked through while the
    // server and the fixture their callbacks use still exist.
    http::abortAll();
    runTicks(3);
}

TEST_F(AvatarTest, ASilentHostHoldsUpNoOtherPictureAndAnotherViewAsksOnlyForWhatGaveNone) {
    constexpr float kDelay = 0.5f;
    constexpr int kSilent = 8;
    constexpr int kAnswering = 4;
    const LoopbackServer slowHost(
        [&](auto&) { return LoopbackServer::Reply{.body = picture, .delaySeconds = kDelay}; });
    std::vector<std::string> urls;
    for (int i = 0; i < kSilent; ++i) urls.push_back(server.url("/silent" + std::to_string(i)));
    for (int i = 0; i < kAnswering; ++i) urls.push_back(slowHost.url("/face" + std::to_string(i)));
    const auto showAll = [&] {
        std::vector<Avatar*> views;
        for (const std::string& url : urls) views.push_back(addView(url));
        return views;
    };

    std::vector<Avatar*> views = showAll();
    // Far less than the silent ones' time-out.
    const double waited = tickUntil([&] { return answers.size() == kAnswering; }, 10 * kDelay);
    EXPECT_EQ(answers, std::string(kAnswering, 'y')) << "after " << waited << " s";
    EXPECT_EQ(views.back()->state, Avatar::State::Shown);
    // The player leaves, and the silent ones are called off without an answer.
    http::abortAll();
    runTicks(3);
    for (Avatar* view : views) view->removeFromParent();

    answers.clear();
    views = showAll();
    EXPECT_EQ(answers, std::string(kAnswering, 'y')) << "from the cache";
    // Unanswered requests keep their places, so each round gets kMostDownloadsPerHost of them
    // through to the silent host and the others wait. Two rounds make twice that number, which
    // shows that calling a download off does not mark its address as failed.
    tickUntil([&] { return server.requests().size() == 2 * http::kMostDownloadsPerHost; }, 10 * kDelay);
    EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(2 * http::kMostDownloadsPerHost))
        << "asked again";
    EXPECT_EQ(slowHost.requests().size(), static_cast<std::size_t>(kAnswering));
    http::abortAll();
    runTicks(3);
}

// Both views fail but one 'n' is expected, so a failed download does not guarantee a callback. In
// `codes`, -1 belongs to the undecodable body and 0 to the good one, in order of arrival.
TEST_F(AvatarTest, AFailedDownloadKeepsTheDefaultPictureAndIsNotTriedAgain) {
    const Avatar* undecodable = addView(server.url("/junk"));
    const Avatar* refused = addView(server.url("/nothing"));
    std::vector<int> codes;
    for (const char* path : {"/junk", "/face"}) {
        UiUtils::getTextureFromUrl(server.url(path), [&](int code, Texture*) { codes.push_back(code); });
    }
    runTicks(10);

    EXPECT_EQ(answers, "n");
    EXPECT_EQ(undecodable->state, Avatar::State::Missing);
    EXPECT_EQ(refused->sprite->frame(), frames().get("kelto_avatar_default.png"));
    EXPECT_TRUE(Avatar::_callbackList.empty());
    EXPECT_EQ(codes, (std::vector{-1, 0}));

    // Both addresses are now known to have failed. The two views with a callback bring 'n' to
    // 'nnn', and the views made by create(url) must send no request either.
    const std::size_t requests = server.requests().size();
    for (const char* path : {"/junk", "/nothing"}) {
        addView(server.url(path));
        Avatar::create(server.url(path));
    }
    runTicks(10);
    EXPECT_EQ(answers, "nnn");
    EXPECT_EQ(server.requests().size(), requests);
}

TEST_F(AvatarTest, ADownloadThatWasNeverSentLeavesItsAddressToBeTriedAgain) {
    const std::string face = server.url("/face");
    // Reports by hand that a download was called off. The address must not join the failed ones,
    // so the view below sends the one request that is counted.
    Avatar::processForUrlQuery(WebPicture::kCalledOff, face, nullptr);
    const Avatar* view = addView(face);
    runTicks(10);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(view->state, Avatar::State::Shown);
}

TEST_F(AvatarTest, APictureLargerThanAnAvatarNeedsKeepsTheDefaultAndTheLogSaysWhy) {
    // The limits are passed in different ways: /wide is one pixel too wide, while /heavy declares
    // 16 by 8 but is longer than kMaxBytes by the length of its picture file. The server's handler
    // refers to this map, so the map is declared first.
    const std::map<std::string, std::string> bodies{
        {"/vast", pictureFile(PictureFile::Jpeg, 30000, 30000)},
        {"/wide", pictureFile(PictureFile::Bmp, WebPicture::kMaxSide + 1, 3)},
        {"/heavy", pictureFile(PictureFile::Jpeg, 16, 8) + std::string(WebPicture::kMaxBytes, '\0')},
    };
    const LoopbackServer pictures([&](const LoopbackServer::Request& request) {
        const auto found = bodies.find(request.path);
        return found != bodies.end() ? LoopbackServer::Reply{.body = found->second}
                                     : LoopbackServer::Reply{.status = 404};
    });
    // From an earlier download, when larger pictures were taken.
    const std::string earlier = pictures.url("/earlier");
    files().createDirectory(files().writableDirectory() + "tmp");
    ASSERT_TRUE(files().write(cacheFile(earlier),
                              pictureFile(PictureFile::TiffBigEndian, 3, WebPicture::kMaxSide + 1)));
    std::vector<std::string> lines;
    watchLog([&](std::string_view line) { lines.emplace_back(line); });

    std::vector<const Avatar*> views;
    for (const char* path : {"/vast", "/wide", "/heavy", "/earlier"})
        views.push_back(addView(pictures.url(path)));
    runTicks(10);
    watchLog({});

    EXPECT_EQ(answers, "nn");
    for (const Avatar* view : views)
        EXPECT_EQ(view->sprite->frame(), frames().get("kelto_avatar_default.png"));
    for (const char* path : {"/vast", "/wide", "/heavy", "/earlier"})
        EXPECT_FALSE(files().exists(cacheFile(pictures.url(path)))) << path;
    const auto logged = [&](const std::string& text) {
        return std::ranges::any_of(
            lines, [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged(cacheFile(pictures.url("/vast")) + ": its header declares 30000 by 30000 pixels"));
    EXPECT_TRUE(logged(cacheFile(pictures.url("/wide")) + ": its header declares 1025 by 3 pixels"));
    EXPECT_TRUE(logged(cacheFile(earlier) + ": its header declares 3 by 1025 pixels"));
    EXPECT_TRUE(logged(pictures.url("/heavy") + ": The answer is too large"));
}

TEST_F(AvatarTest, AViewFollowsItsRecordUntilItIsLetGo) {
    AvatarInfo record = AvatarInfo::packaged(2);
    const Ptr<Avatar> view = Avatar::create();
    view->setDataSource(&record);
    // Setting the same record twice must count once, because a single setDataSource(nullptr) below
    // has to end the link.
    view->setDataSource(&record);
    const auto change = [&](int index) {
        record = AvatarInfo::packaged(index);
        events().emit(GameEvents::kAvatarChanged);
    };

    change(4);
    screen->addChild(view);
    EXPECT_EQ(view->info.localIndex, 4);
    // No packaged picture goes with 77, so the sprite falls back to number 00 while the info keeps
    // the index it was given.
    change(77);
    EXPECT_EQ(view->sprite->frame(), frames().get("kelto_avatar_00.png"));
    view->setDataSource(nullptr);
    change(5);
    EXPECT_EQ(view->info.localIndex, 77);
}

}  // namespace
