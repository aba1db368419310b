#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/ui/AvatarInfo.h"
#include "engine/scene/Node.h"

namespace engine {
class Listener;
class Sprite;
class SpriteFrame;
class Texture;
}  // namespace engine

/// Shows an AvatarInfo: a packaged picture at once, a web picture through a download and a file cache that
/// all views share.
class Avatar : public engine::Node {
public:
    enum class State { Missing = 0, Loading = 1, Shown = 2 };

    /// A view's wait for a picture. The callback gets code 0 and the texture, or -1 and none.
    struct LoadUrlCallback {
        const Avatar* view = nullptr;
        std::function<void(int code, engine::Texture* texture)> callback;
    };

    /// By address: who waits for the one load of it that is under way. A view that is let go leaves its
    /// place, and the load goes on.
    static inline std::map<std::string, std::vector<LoadUrlCallback>> _callbackList;
    /// Addresses that gave no picture in this run: none is fetched again before the next.
    static inline std::set<std::string> _failedUrls;

    static Avatar* create(int localIndex = 1);
    static Avatar* create(const std::string& url);
    /// Takes the place of a layout's placeholder, which counts as 86 points wide before its scale.
    static Avatar* createAndReplace(engine::Node* placeholder);
    /// Picture 0 stands in for a missing one.
    static engine::SpriteFrame* getSpriteFrameByLocalIndex(int index);

    /// Answers at once from the texture cache, unless `forceDownload`, and for an address that is not
    /// fetched. Otherwise the request waits for the address's load: from the file cache unless
    /// `forceDownload`, and from the web when that gives nothing.
    static void getTextureFromUrl(const std::string& url, LoadUrlCallback request, bool forceDownload);
    static std::string getImageFileNameFromUrl(const std::string& url);
    /// Ends the address's load. After a failure the waiting views are dropped: silently after a failure of
    /// the network, with code -1 after a picture that is of no use (code 0 without a texture).
    static void processForUrlQuery(int code, const std::string& url, engine::Texture* texture);

    ~Avatar() override;
    bool init() override;
    void onEnter() override;

    void setLocalIndex(int index);
    void setUrl(const std::string& url, bool forceDownload, std::function<void(bool loaded)> onLoaded = {});
    void setAvatarInfo(const AvatarInfo& avatarInfo);
    /// Shows the record and follows its changes; it must outlive the view. Null stops following.
    void setDataSource(const AvatarInfo* record);

    engine::Sprite* sprite = nullptr;
    AvatarInfo info;
    const AvatarInfo* dataSource = nullptr;
    State state = State::Shown;

private:
    void followDataSource();
    void dropRequests() const;
    void showFrame(engine::SpriteFrame* frame);
    void showTexture(engine::Texture* texture);

    engine::Listener* changeListener_ = nullptr;
};
