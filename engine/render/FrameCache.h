#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

/// The frames of the loaded sheets, by name. Main thread only.
class FrameCache {
public:
    /// Adds the frames of a frame list, over `texture` or else the picture that the list names. False
    /// when either is missing or malformed, which is reported. A loaded sheet is left as it is.
    bool addSheet(const std::string& listPath, Texture* texture = nullptr);
    /// Sprites keep the frames that they show. An absent sheet is harmless.
    void removeSheet(const std::string& listPath);
    bool hasSheet(const std::string& listPath) const { return sheets_.contains(listPath); }

    void add(const std::string& name, SpriteFrame* frame) { frames_[name] = frame; }
    /// Null when there is none, which is no fault.
    SpriteFrame* find(const std::string& name) const;
    /// A frame that must exist: null is reported.
    SpriteFrame* get(const std::string& name) const;
    /// The same, or the whole of a picture file.
    SpriteFrame* get(const std::string& name, ImageSource source) const;
    void clear();

private:
    std::unordered_map<std::string, Ptr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> sheets_;
};

/// Never destroyed.
FrameCache& frames();

}  // namespace engine
