/*
 * Shows a packaged or a web picture and shares each web load among all views that want it.
 * Requests for one address wait in one queue: the first starts the load, and processForUrlQuery
 * takes the queue out and answers it. Choosing another picture first drops the view's waiting
 * requests, and an answer that no longer fits the view is ignored. A data source is followed
 * through the change event and again on entering the scene.
 */
#include "Classes/ui/Avatar.h"

#include <fmt/core.h>

#include <algorithm>

#include "Classes/state/GameEvents.h"
#include "Classes/ui/WebPicture.h"
#include "engine/input/EventHub.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr float kPlaceholderWidth = 86;

// The answer is routed by address and holds no view, so views may come and go while the download
// runs.
void download(const std::string& url, const std::string& path) {
    WebPicture::download(
        url, path, [url](int code, Texture* texture) { Avatar::processForUrlQuery(code, url, texture); });
}

}  // namespace

Avatar* Avatar::create(int localIndex) {
    auto* view = engine::create<Avatar>();
    if (view) view->setLocalIndex(localIndex);
    return view;
}

Avatar* Avatar::create(const std::string& url) {
    Avatar* view = create();
    if (view) view->setUrl(url, true);
    return view;
}

Avatar* Avatar::createAndReplace(Node* placeholder) {
    Avatar* view = create();
    view->setPosition(placeholder->position());
    view->setAnchor(placeholder->anchor());
    // A placeholder at scale 0.5 counts as 43 points wide, so a view 100 wide gets scale 0.43. The
    // height follows the same factor.
    if (!view->size().isEmpty())
        view->setScale(placeholder->scaleX() * kPlaceholderWidth / view->size().width);
    if (Node* parent = placeholder->parent()) {
        parent->addChild(view, placeholder->zOrder());
        placeholder->removeFromParent();
    }
    return view;
}

SpriteFrame* Avatar::getSpriteFrameByLocalIndex(int index) {
    // The index is padded to two digits: 7 gives kelto_avatar_07.png.
    SpriteFrame* frame = frames().find(fmt::format("kelto_avatar_{:02}.png", index));
    return frame ? frame : frames().get("kelto_avatar_00.png");
}

Avatar::~Avatar() {
    // Waiting requests hold a bare pointer to their view, which must not stay behind in the shared
    // list.
    dropRequests();
}

bool Avatar::init() {
    if (!Node::init()) return false;
    sprite = Sprite::create(getSpriteFrameByLocalIndex(0));
    // Picture 0 sets the view's size for good; showTexture fits web pictures to it.
    setSize(sprite->size());
    setAnchor({0.5f, 0.5f});
    setCascadeOpacity(true);
    sprite->setPosition(size().center());
    addChild(sprite);
    return true;
}

void Avatar::onEnter() {
    Node::onEnter();
    followDataSource();
}

void Avatar::setLocalIndex(int index) {
    dropRequests();
    info = AvatarInfo::packaged(index);
    state = State::Shown;
    showFrame(getSpriteFrameByLocalIndex(index));
}

void Avatar::setUrl(const std::string& url, bool forceDownload, std::function<void(bool)> onLoaded) {
    dropRequests();
    info = AvatarInfo(url);
    // Set before the request, because the answer may come within the call and then sets the final
    // state.
    state = State::Loading;
    showFrame(frames().get("kelto_avatar_default.png"));

    // The answer to an earlier view of the same address may have changed or destroyed this one.
    const auto answer = [weak = Weak<Avatar>(this), asked = info, onLoaded = std::move(onLoaded)](
                            int, Texture* texture) {
        Avatar* view = weak.get();
        if (!view || view->info != asked) return;
        if (texture) view->showTexture(texture);
        view->state = texture ? State::Shown : State::Missing;
        // Comes last, since the caller's function may change or destroy the view.
        notify(onLoaded, texture != nullptr);
    };
    getTextureFromUrl(url, {this, answer}, forceDownload);
}

void Avatar::setAvatarInfo(const AvatarInfo& avatarInfo) {
    if (avatarInfo.type == AvatarInfo::Type::Web) {
        setUrl(std::string(avatarInfo.url), false);
    } else {
        setLocalIndex(avatarInfo.localIndex);
    }
}

void Avatar::setDataSource(const AvatarInfo* record) {
    dataSource = record;
    // The old listener goes first, so a view never follows two records or reacts twice to one
    // event.
    if (changeListener_) std::exchange(changeListener_, nullptr)->remove();
    if (!record) return;
    setAvatarInfo(*record);
    changeListener_ = events().listen(this, GameEvents::kAvatarChanged, [this] { followDataSource(); });
}

void Avatar::followDataSource() {
    // The event does not say whose record changed, so an unchanged one is skipped here rather than
    // loaded again.
    if (dataSource && *dataSource != info) setAvatarInfo(*dataSource);
}

void Avatar::dropRequests() const {
    // An emptied queue stays in the map: it marks the load as still running, so a later request
    // joins it instead of starting a second one.
    for (auto& [url, requests] : _callbackList) {
        std::erase_if(requests, [this](const LoadUrlCallback& request) { return request.view == this; });
    }
}

void Avatar::showFrame(SpriteFrame* frame) {
    sprite->setFrame(frame);
    // Undoes the scale that showTexture may have left.
    sprite->setScale(1);
}

void Avatar::showTexture(Texture* texture) {
    const Size whole = texture->size();
    // Cuts the largest centred square: a 200 by 100 picture gives a side of 100 starting at (50,
    // 0).
    const float side = std::min(whole.width, whole.height);
    sprite->setTexture(texture);
    sprite->setTextureRect({(whole.width - side) / 2, (whole.height - side) / 2, side, side});
    sprite->setScale(size().width / side, size().height / side);
}

std::string Avatar::getImageFileNameFromUrl(const std::string& url) {
    return WebPicture::fileName(url, ".jpg");
}

void Avatar::getTextureFromUrl(const std::string& url, LoadUrlCallback request, bool forceDownload) {
    const std::string name = getImageFileNameFromUrl(url);
    if (!WebPicture::isFetchable(url) || name.empty()) {
        return notify(request.callback, WebPicture::kFailure, nullptr);
    }
    const std::string path = WebPicture::cachePath(name);
    if (Texture* cached = forceDownload ? nullptr : textures().find(path)) {
        return notify(request.callback, WebPicture::kSuccess, cached);
    }
    // Comes after the texture cache, so a picture already in memory still shows. A forced download
    // is refused here too.
    if (_failedUrls.contains(url)) return notify(request.callback, WebPicture::kFailure, nullptr);
    // Inserts only when the address has no queue yet. The request joins before the load starts, so
    // even an immediate answer finds it.
    const auto [waiting, first] = _callbackList.try_emplace(url);
    waiting->second.push_back(std::move(request));
    if (!first) return;
    if (forceDownload || !files().exists(path)) return download(url, path);
    // A cached file that gives no texture is fetched anew, while the queue keeps waiting.
    WebPicture::loadCached(path, [url, path](Texture* texture) {
        if (texture) return processForUrlQuery(WebPicture::kSuccess, url, texture);
        download(url, path);
    });
}

void Avatar::processForUrlQuery(int code, const std::string& url, Texture* texture) {
    // A load that was called off says nothing about the address, so it may be tried again.
    if (!texture && code != WebPicture::kCalledOff) _failedUrls.insert(url);
    // The queue leaves the map before anyone is answered. A callback can then ask for the same
    // address or destroy a view without altering the list being walked.
    const auto waiting = _callbackList.extract(url);
    if (!waiting || code != WebPicture::kSuccess) return;
    for (const LoadUrlCallback& request : waiting.mapped()) {
        notify(request.callback, texture ? WebPicture::kSuccess : WebPicture::kFailure, texture);
    }
}
