#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/table/CueInfo.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Layout.h"

namespace GameEvents {
struct CueDownload;
}

/// The cue stick: its picture with a shadow, its draw-back and stroke, and the ratings that it gives a shot.
/// The node's x axis runs from the tip to the butt. Its static side keeps the catalogue and fetches the art.
class Cue : public engine::Node {
public:
    enum class AnchorType {
        Ball = 0,   ///< The position is the centre of the ball that the tip points at.
        Centre = 1  ///< For a cue shown on its own.
    };

    // --- Catalogue and art

    /// The most pixels a side of a picture in downloaded art. The longest packaged one has 750.
    static constexpr int kMaxArtSide = 1024;
    /// The most that a downloaded archive may unpack to: about ten times the largest packaged cue folder,
    /// which holds 9 files of 82 KB in all.
    static constexpr unsigned kMaxArtFiles = 100;
    static constexpr std::uint64_t kMaxArtBytes = 1 << 20;
    /// The most that a downloaded layout may hold: about ten times the most of a packaged cue, which has
    /// 10 nodes, 2 particle systems, 26 particles in a system and 50 in all, a layout file of 1007 bytes, a
    /// particle file of 227 bytes, particles up to 40 points across, and no more than 58 emitted a second;
    /// and a bitmap font file ten times the game's own, of 4862 bytes.
    static constexpr engine::LayoutLimits kMaxArtContent{.nodes = 100,
                                                         .particleSystems = 20,
                                                         .particlesPerSystem = 260,
                                                         .particles = 500,
                                                         .layoutBytes = 10 << 10,
                                                         .particleFileBytes = 2 << 10,
                                                         .fontFileBytes = 48 << 10,
                                                         .particleSize = 400,
                                                         .particleRate = 600};

    /// Empty until `restoreDefaultCueList`; the server may replace it.
    static std::vector<CueInfo> cueList;
    /// The built-in cues.
    static const std::vector<CueInfo>& localCueList();
    static void restoreDefaultCueList();
    /// Null when there is none; valid until the catalogue changes.
    static CueInfo* getCueInfoById(int id);

    /// The directory of a cue's art, with a closing slash.
    static std::string getTexturePath(CueInfo::Type type, int id);
    static std::string getTexturePath(const CueInfo& cue);
    static std::string getCsbPath(const CueInfo& cue);
    /// Whether the art on this device came from the cue's address.
    static bool isCorrectVersion(const CueInfo& cue);
    static bool isCueDataDownload(const CueInfo& cue);
    /// Ends with "CE_DOWNLOAD_CSB" and a `GameEvents::CueDownload`. Ignored while that cue is being fetched,
    /// except that an ask that is not `inBackground` hurries a fetch that is. In the background the download
    /// waits behind every picture that a screen waits for.
    static void downloadCueFile(const CueInfo& cue, bool inBackground = false);
    /// Of every cue in the catalogue whose art is not on the device.
    static void downloadAllCueFile(bool inBackground);

    // --- Look

    static Cue* create(const CueInfo& cue);
    /// By place in the catalogue; an index outside it means the first cue.
    static Cue* create(int index);
    /// One of a list of cues, such as a row of the shop, which has a row for every cue of the catalogue:
    /// most of them are out of sight, so its art downloads in the background, as the catalogue's does,
    /// until the row has stayed in sight for a moment, when the player waits for it.
    static Cue* createInList(const CueInfo& cue);
    using Node::init;
    virtual bool init(const CueInfo& cue);

    const CueInfo& getCueInfo() const { return info_; }
    /// Nothing when the id is the current one or not in the catalogue.
    void setCueId(int id);
    /// Shows a placeholder while missing art is fetched.
    void setCueInfo(const CueInfo& cue);
    bool loadCueInfo(const CueInfo& cue);
    /// Downloaded art is held to `kMaxArtContent`.
    bool loadCsb(const std::string& path, CueInfo::Type type);
    void loadUnknownCueTexture();

    void setAnchorType(AnchorType type);
    void setRotation(float degrees) override;
    /// In design coordinates.
    void setLightPos(engine::Vec2 position);
    /// Whether the shadow leans away from the light, or lies at a fixed offset.
    void setUseLightPos(bool use);
    void updateShadow();
    /// Does nothing during a stroke.
    void hide();

    // --- Stroke

    /// Draws the cue back by that many pixels.
    void setForce(float force);
    /// Push, `onHit`, pause, draw back, hide, `onEnd`. Ignored while a stroke runs.
    void runShotAction(engine::Callback onHit, engine::Callback onEnd, float pushTime, float pauseTime,
                       float backTime);
    bool isShooting() const { return stroke_ != Stroke::None; }
    /// Skips what is left of a stroke that has hit the ball.
    void finishShotAction();
    /// Abandons the stroke without its callbacks.
    void stopShotAction();
    /// Slides the stick to `x`. Every call repeats the move of the first.
    void runForceAction(float x, float seconds);
    void stopForceAction();
    void clearAction();

    // --- Ratings

    engine::Vec2 getShotVecAddition(engine::Vec2 spin) const;
    float getForceAddition(float force) const;
    // Pixels of aiming line after the first contact, with and without `aimingLineAddition`.
    float getSightLineCushionLength() const;
    float getSightLineBallLength() const;
    float getNormalSightLineCushionLength() const;
    float getNormalSightLineBallLength() const;

    /// The aim rating that the long aiming line adds.
    int aimingLineAddition = 0;

protected:
    void onDraw() override;

private:
    enum class Stroke { None, Pushing, Leaving };

    void showArt();
    void resetStick();
    void fitTo(const engine::Node& picture);
    /// Only a view of that cue speaks of it.
    void onDownloadEnded(const GameEvents::CueDownload& download);
    /// New art would replace the stick that the stroke moves, so it waits for the stroke's end.
    void afterStroke(engine::Callback reload);

    CueInfo info_;
    engine::Node* stick_ = nullptr;
    engine::Node* shadow_ = nullptr;
    engine::Vec2 lightPos_;
    bool useLight_ = true;
    bool artInBackground_ = false;
    /// The art is on its way in the background, and this view has not yet been in sight for long.
    bool artUnseen_ = false;
    double inSightSince_ = 0;  ///< Monotonic seconds: since when it has been drawn in every tick.
    double lastDrawn_ = 0;     ///< Monotonic seconds.
    AnchorType anchorType_ = AnchorType::Ball;
    Stroke stroke_ = Stroke::None;
    engine::Callback onStrokeEnd_;
    engine::Callback pendingReload_;
    std::optional<engine::Action> forceAction_;
};
